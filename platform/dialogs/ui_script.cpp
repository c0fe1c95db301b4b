/*
 * Turns the text of a UI script into steps, and lets a step tell which dialogs it can answer, with
 * what answer, and how it reads in messages. parseUiScript takes the source line by line:
 * splitScriptWords cuts a line into words, parseStep matches them against the forms of each verb,
 * and the line number is added last. The first bad line ends the parse with an error and no steps,
 * so a caller gets the whole script or none of it.
 */
#include "platform/dialogs/ui_script.h"

#include <QStringList>

namespace brisko::dialogs {

// Splits at blanks, except inside a word that starts with a quote. There \n, \r and \t are control
// characters and any other escaped character stands for itself, so \" gives a quote. A pair of
// quotes gives an empty word, and a quote in the middle of an unquoted word is ordinary text.
// Returns false when a quote is not closed.
bool splitScriptWords(const QString& line, QStringList* words) {
  words->clear();
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    while (i < n && line[i].isSpace()) ++i;
    if (i >= n) break;
    QString word;
    if (line[i] == u'"') {
      ++i;
      bool closed = false;
      while (i < n) {
        const QChar c = line[i++];
        if (c == u'"') {
          closed = true;
          break;
        }
        // A backslash at the very end has nothing to escape and is kept as text; the word is then
        // unclosed and the split fails.
        if (c == u'\\' && i < n) {
          const QChar e = line[i++];
          word += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e == u't' ? QChar(u'\t') : e;
          continue;
        }
        word += c;
      }
      if (!closed) return false;
    } else {
      while (i < n && !line[i].isSpace()) word += line[i++];
    }
    *words << word;
  }
  return true;
}

DialogAnswer ScriptStep::answer() const {
  switch (kind) {
    case Kind::Answer: {
      bool isNumber = false;
      const int result = value.toInt(&isNumber);
      // Numbers come first, so "answer 2" is a result code and not a button caption.
      if (isNumber) return DialogAnswer::result(result);
      if (value.compare(QStringLiteral("enter"), Qt::CaseInsensitive) == 0) return DialogAnswer::enter();
      if (value.compare(QStringLiteral("close"), Qt::CaseInsensitive) == 0) return DialogAnswer::close();
      return DialogAnswer::button(value);
    }
    case Kind::Input:
    case Kind::Choose: return DialogAnswer::accept(value);
    // Covers Cancel, but also steps that answer no dialog, so fits() has to be asked first.
    default: return DialogAnswer::cancel();
  }
}

bool ScriptStep::fits(DialogKind dialog) const {
  switch (kind) {
    case Kind::Answer: return dialog == DialogKind::MessageBox;
    case Kind::Input: return dialog == DialogKind::InputBox || dialog == DialogKind::Password;
    case Kind::Choose:
      return dialog == DialogKind::Color || dialog == DialogKind::Folder ||
             dialog == DialogKind::OpenFile || dialog == DialogKind::Print;
    case Kind::Cancel: return dialog != DialogKind::Notice;
    // Clicks, menu picks and other steps that do not answer dialogs fit none of them.
    default: return false;
  }
}

QString ScriptStep::describe() const {
  if (standing) {
    // The copy without the flag makes the inner call take the normal path, so the recursion ends
    // after one level.
    ScriptStep plain = *this;
    plain.standing = false;
    return QStringLiteral("otherwise ") + plain.describe();
  }
  switch (kind) {
    case Kind::Answer: return QStringLiteral("answer ") + value;
    case Kind::Input: return QStringLiteral("input ") + value;
    case Kind::Choose: return QStringLiteral("choose ") + value;
    case Kind::Cancel: return QStringLiteral("cancel");
    case Kind::Click: {
      const QString verb = modifiers & Qt::ShiftModifier     ? QStringLiteral("shift-click")
                           : modifiers & Qt::ControlModifier ? QStringLiteral("ctrl-click")
                                                             : QStringLiteral("click");
      // Giving both values to one arg() call replaces them in a single pass, so a "%2" inside the
      // control name is left alone.
      const QString target = item.isEmpty() ? control : QStringLiteral("%1 item %2").arg(control, item);
      return QStringLiteral("%1 %2 on %3").arg(verb, target, screen);
    }
    case Kind::Type: return QStringLiteral("type %1 into %2 on %3").arg(value, control, screen);
    case Kind::Menu:
      return QStringLiteral("menu ") + value + (screen.isEmpty() ? QString() : QStringLiteral(" on ") + screen);
    case Kind::Check: return QStringLiteral("check ") + screen;
    case Kind::Quit: return QStringLiteral("quit");
    case Kind::Timeout: return QStringLiteral("timeout ") + value;
    case Kind::Mark: return QStringLiteral("mark ") + value;
  }
  return {};
}

namespace {

// Matches `words` against a pattern of keywords and value slots ("_"); fills `values`.
bool matchWords(const QStringList& words, const QStringList& pattern, QStringList* values) {
  // Equal length is required, so a caption with blanks has to be quoted to fill a single slot.
  if (words.size() != pattern.size()) return false;
  values->clear();
  for (qsizetype i = 0; i < words.size(); ++i) {
    if (pattern[i] == u'_') {
      *values << words[i];
    } else if (words[i].compare(pattern[i], Qt::CaseInsensitive) != 0) {
      // `values` may be partly filled here; the next attempt clears it.
      return false;
    }
  }
  return true;
}

// Returns an empty string on success, otherwise the error text. `words` must not be empty, which
// the caller ensures by skipping blank lines. The second member in each assignment is the line
// number, left at 0 for the caller to set.
QString parseStep(const QStringList& words, ScriptStep* step) {
  using Kind = ScriptStep::Kind;
  const QString verb = words.first().toLower();
  QStringList v;
  auto pattern = [](const char* text) { return QString::fromLatin1(text).split(u' '); };
  if (verb == u"answer" && matchWords(words, pattern("answer _"), &v)) {
    *step = {Kind::Answer, 0, v[0], {}, {}};
  } else if (verb == u"input" && words.size() <= 2) {
    *step = {Kind::Input, 0, words.size() == 2 ? words[1] : QString(), {}, {}};
  } else if (verb == u"choose" && matchWords(words, pattern("choose _"), &v)) {
    *step = {Kind::Choose, 0, v[0], {}, {}};
  } else if (verb == u"cancel" && words.size() == 1) {
    *step = {Kind::Cancel, 0, {}, {}, {}};
  } else if ((verb == u"click" || verb == u"shift-click" || verb == u"ctrl-click") &&
             (matchWords(words, pattern("_ _ on _"), &v) || matchWords(words, pattern("_ _ item _ on _"), &v))) {
    // The verb takes a slot too: "click PeriodLst item 2 on ReportFrm" gives click, PeriodLst, 2
    // and ReportFrm, so four values mean an item, and the screen moves from v[2] to v[3].
    const bool onItem = v.size() == 4;
    *step = {Kind::Click, 0, {}, v[1], v[onItem ? 3 : 2]};
    // Item and modifiers are set after the assignment, which replaces the whole step and would
    // reset them.
    if (onItem) step->item = v[2];
    if (verb == u"shift-click") step->modifiers = Qt::ShiftModifier;
    if (verb == u"ctrl-click") step->modifiers = Qt::ControlModifier;
  } else if (verb == u"type" && matchWords(words, pattern("type _ into _ on _"), &v)) {
    *step = {Kind::Type, 0, v[0], v[1], v[2]};
  } else if (verb == u"menu" && words.size() >= 2) {
    // Captions hold blanks, so the path runs to the end or to a final "on <screen>".
    qsizetype end = words.size();
    QString screen;
    // For "menu File/Exit on MainFrm" `end` drops from 4 to 2, which leaves "File/Exit". Four
    // words are the least that hold both a path and a screen, so "menu on X" is read as a path.
    if (words.size() >= 4 && words[end - 2].compare(u"on", Qt::CaseInsensitive) == 0) {
      screen = words[end - 1];
      end -= 2;
    }
    *step = {Kind::Menu, 0, words.mid(1, end - 1).join(u' '), {}, screen};
  } else if (verb == u"check" && matchWords(words, pattern("check _"), &v)) {
    *step = {Kind::Check, 0, {}, {}, v[0]};
  } else if (verb == u"quit" && words.size() == 1) {
    *step = {Kind::Quit, 0, {}, {}, {}};
  } else if (verb == u"otherwise" && words.size() >= 2) {
    const QString error = parseStep(words.mid(1), step);
    if (!error.isEmpty()) return error;
    // A standing step waits for dialogs, so "otherwise quit" is refused.
    if (!step->isDialogStep()) return QStringLiteral("otherwise takes a dialog step");
    step->standing = true;
  } else if (verb == u"mark" && matchWords(words, pattern("mark _"), &v)) {
    *step = {Kind::Mark, 0, v[0], {}, {}};
  } else if (verb == u"timeout" && matchWords(words, pattern("timeout _"), &v)) {
    bool ok = false;
    const double seconds = v[0].toDouble(&ok);
    if (!ok || seconds <= 0) return QStringLiteral("timeout takes a number of seconds");
    *step = {Kind::Timeout, 0, v[0], {}, {}};
  } else {
    // A known verb with the wrong words ends up here as well, such as "click CmdSave" without a
    // screen.
    return QStringLiteral("cannot read \"%1\"").arg(words.join(u' '));
  }
  return {};
}

}  // namespace

ParsedScript parseUiScript(const QString& source) {
  ParsedScript parsed;
  const QStringList lines = source.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i + 1);
    // Trimming also removes the carriage return that CRLF sources leave after the split.
    const QString line = lines[i].trimmed();
    // A # starts a comment only at the head of a line; further on it is ordinary text.
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    QStringList words;
    QString error;
    ScriptStep step;
    if (!splitScriptWords(line, &words)) {
      error = QStringLiteral("unterminated quote");
    } else {
      error = parseStep(words, &step);
    }
    if (!error.isEmpty()) {
      // Drops the steps read so far, so a script with an error cannot be run in part.
      parsed.steps.clear();
      parsed.error = QStringLiteral("line %1: %2").arg(lineNo).arg(error);
      return parsed;
    }
    step.line = lineNo;
    parsed.steps.push_back(step);
  }
  return parsed;
}

}  // namespace brisko::dialogs
