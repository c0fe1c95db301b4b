/*
 * Names dialog kinds and checks a scripted answer against the request it is meant for.
 * resolveAnswer sorts by action: an answer that fits becomes the DialogResult a user's choice
 * would give, and any other ends in fail, which records the reason if the caller wants one.
 */
#include "platform/dialogs/dialog_request.h"

namespace brisko::dialogs {

QString dialogKindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::MessageBox: return QStringLiteral("msgbox");
    case DialogKind::Notice: return QStringLiteral("notice");
    case DialogKind::InputBox: return QStringLiteral("input");
    case DialogKind::Color: return QStringLiteral("color");
    case DialogKind::Folder: return QStringLiteral("folder");
    case DialogKind::OpenFile: return QStringLiteral("file");
    case DialogKind::Print: return QStringLiteral("print");
    case DialogKind::Password: return QStringLiteral("password");
  }
  return QStringLiteral("dialog");
}

QString stripAccessKeys(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      // A doubled mark yields one "&" and both characters are consumed. A single mark, even at the
      // end of the caption, is dropped.
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

namespace {

bool fail(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::optional<DialogResult> resolveAnswer(const DialogRequest& request, const DialogAnswer& answer,
                                          QString* why) {
  using Action = DialogAnswer::Action;
  const bool box = request.kind == DialogKind::MessageBox;
  switch (answer.action) {
    case Action::Close:
      if (box) return DialogResult{request.closeResult, {}};
      return DialogResult{0, {}};
    case Action::Cancel:
      if (box) return DialogResult{request.closeResult, {}};
      return DialogResult{0, {}};
    case Action::Enter:
      // Each break in this switch leads to the shared "does not fit" failure below it.
      if (!box) break;
      for (const DialogButton& b : request.buttons) {
        // The default must belong to a real button, so the initial -1 fails unless some button
        // gives -1.
        if (b.result == request.defaultResult) return DialogResult{b.result, {}};
      }
      fail(why, QStringLiteral("the box has no default button"));
      return std::nullopt;
    case Action::Button: {
      if (!box) break;
      const QString wanted = stripAccessKeys(answer.value);
      for (const DialogButton& b : request.buttons) {
        const QString shown = stripAccessKeys(b.caption);
        // The raw answer is compared as well as the stripped one because stripping would remove
        // the "&" from "Both Current & Delinquent" and miss the button. "yes", "Yes" and "&Yes"
        // all match "&Yes"; the first match wins.
        if (b.caption == answer.value || shown.compare(answer.value, Qt::CaseInsensitive) == 0 ||
            shown.compare(wanted, Qt::CaseInsensitive) == 0) {
          return DialogResult{b.result, {}};
        }
      }
      fail(why, QStringLiteral("no button \"%1\"").arg(answer.value));
      return std::nullopt;
    }
    case Action::Result:
      if (!box) break;
      for (const DialogButton& b : request.buttons) {
        // A close result that no button gives can't be reached this way; it takes Close or Cancel.
        if (b.result == answer.number) return DialogResult{b.result, {}};
      }
      fail(why, QStringLiteral("no button gives %1").arg(answer.number));
      return std::nullopt;
    case Action::Accept:
      if (box) break;
      return DialogResult{1, answer.value};
  }
  fail(why, QStringLiteral("answer does not fit a %1 dialog").arg(dialogKindName(request.kind)));
  return std::nullopt;
}

}  // namespace brisko::dialogs
