/*
 * Writes a snapshot of the widgets on view to a file whenever an X property with a given atom
 * changes. A native event filter counts these pings, and one that finds the probe idle starts a
 * cycle: two low-priority events in turn, each followed by the event loop running out of work,
 * then the listing. Pings that arrive during a cycle are only counted and share the next one. The
 * first row holds the number of pings covered, so a reader can tell which ping the file answers;
 * the rest are tab-separated rows.
 */
#include "platform/dialogs/walk_probe.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QStringList>
#include <cstdint>

#include "platform/dialogs/dialog_log.h"

namespace brisko::dialogs {
namespace {

// The X protocol's PropertyNotify event as the xcb platform hands it over.
struct PropertyNotify {
  std::uint8_t responseType;
  std::uint8_t pad0;
  std::uint16_t sequence;
  std::uint32_t window;
  std::uint32_t atom;
  std::uint32_t time;
  std::uint8_t state;
};
constexpr std::uint8_t kPropertyNotify = 28;

// Fills four columns of a row through one placeholder: QRect(10, 20, 80, 24) gives 10, 20, 80 and
// 24, parted by tabs.
QString rectFields(const QRect& r) {
  return QStringLiteral("%1\t%2\t%3\t%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// An empty result means that the widget gets no "widget" row and adds nothing to a path. The
// brackets tell a caption from an object name.
QString segmentOf(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty()) {
    return u'[' + button->text() + u']';
  }
  return {};
}

// Climbs to the nearest window and stops there, so a dialog's path starts at the dialog even when
// it has a parent. A button "OK" without a name, in a nameless panel of the window "main", gives
// main/[OK].
QString pathOf(const QWidget* w) {
  QStringList parts;
  for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    const QString s = segmentOf(w);
    if (!s.isEmpty()) parts.prepend(s);
  }
  return parts.join(u'/');
}

// In a line edit without a selection the start is the cursor position and the length 0; widgets of
// other kinds give 0 for both.
QString textOf(const QWidget* w, int* selStart, int* selLength) {
  *selStart = *selLength = 0;
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    if (edit->hasSelectedText()) {
      *selStart = edit->selectionStart();
      *selLength = edit->selectionLength();
    } else {
      *selStart = edit->cursorPosition();
    }
    return edit->text();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  return {};
}

void listWidget(const QWidget* w, QStringList& out) {
  const QString path = pathOf(w);
  int selStart = 0;
  int selLength = 0;
  const QString text = textOf(w, &selStart, &selLength);
  if (!segmentOf(w).isEmpty()) {
    out << QStringLiteral("widget\t%1\t%2\t%3\t%4\t%5\t%6\t%7")
               .arg(escapeLogField(path), rectFields(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
               .arg(w->isEnabled() ? 1 : 0)
               .arg(escapeLogField(text))
               .arg(selStart)
               .arg(selLength)
               .arg(QString::fromLatin1(w->metaObject()->className()));
  }
  if (const auto* list = qobject_cast<const QListWidget*>(w)) {
    const QRect view = list->viewport()->rect();
    for (int i = 0; i < list->count(); ++i) {
      // Both rectangles are in viewport coordinates. Clipping drops items scrolled out of view and
      // trims those partly in it: an item at y 90, 20 high, in a viewport 100 high keeps a height
      // of 10.
      const QRect r = list->visualItemRect(list->item(i)).intersected(view);
      if (r.isEmpty()) continue;
      out << QStringLiteral("item\t%1\t%2\t%3\t%4\t%5")
                 .arg(escapeLogField(path))
                 .arg(i)
                 .arg(rectFields(QRect(list->viewport()->mapToGlobal(r.topLeft()), r.size())))
                 .arg(list->item(i)->isSelected() ? 1 : 0)
                 .arg(escapeLogField(list->item(i)->text()));
    }
  }
  auto actions = [&](const QList<QAction*>& all, auto geometry) {
    for (QAction* a : all) {
      const QRect r = geometry(a);
      if (!a->isVisible() || a->isSeparator() || r.isEmpty()) continue;
      out << QStringLiteral("action\t%1\t%2\t%3\t%4")
                 .arg(escapeLogField(path), rectFields(QRect(w->mapToGlobal(r.topLeft()), r.size())))
                 .arg(a->isEnabled() ? 1 : 0)
                 .arg(escapeLogField(a->text()));
    }
  };
  if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
    actions(bar->actions(), [bar](QAction* a) { return bar->actionGeometry(a); });
  } else if (const auto* menu = qobject_cast<const QMenu*>(w)) {
    actions(menu->actions(), [menu](QAction* a) { return menu->actionGeometry(a); });
  }
  // A nameless widget still has its children visited. Child windows are passed over because
  // write() starts from the top-level widgets and would list them twice.
  for (const QObject* child : w->children()) {
    const auto* cw = qobject_cast<const QWidget*>(child);
    if (cw && !cw->isWindow() && cw->isVisible()) listWidget(cw, out);
  }
}

class WalkProbe : public QObject, public QAbstractNativeEventFilter {
 public:
  WalkProbe(QString file, std::uint32_t atom) : QObject(qApp), file_(std::move(file)), atom_(atom) {
    qApp->installNativeEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { loopTurned(); });
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const PropertyNotify*>(message);
    // The top bit marks an event that a client sent with SendEvent; masking it lets both forms
    // count.
    if ((e->responseType & 0x7f) == kPropertyNotify && e->atom == atom_) {
      ++seen_;
      if (stage_ == Stage::Idle) settle();
    }
    return false;
  }

 protected:
  void customEvent(QEvent*) override {
    // Until the posted event arrives here, loopTurned() does nothing when the loop is about to
    // block.
    if (stage_ == Stage::FirstPost) stage_ = Stage::FirstTurn;
    if (stage_ == Stage::SecondPost) stage_ = Stage::SecondTurn;
  }

 private:
  // The answer waits for two turns of the event loop, each behind whatever was posted before
  // it: the input before the ping has then been delivered, and what its handlers posted run.
  enum class Stage { Idle, FirstPost, FirstTurn, SecondPost, SecondTurn };

  void settle() {
    answering_ = seen_;
    stage_ = Stage::FirstPost;
    QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
  }

  void loopTurned() {
    if (stage_ == Stage::FirstTurn) {
      stage_ = Stage::SecondPost;
      QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    } else if (stage_ == Stage::SecondTurn) {
      write();
      stage_ = Stage::Idle;
      // With answering_ at 3 and seen_ at 5, one more cycle answers pings 4 and 5 together as 5;
      // without it they would wait for a further ping.
      if (seen_ > answering_) settle();
    }
  }

  void write() const {
    QStringList out;
    out << QStringLiteral("ping\t%1").arg(answering_);
    if (QWidget* active = QApplication::activeWindow()) out << QStringLiteral("active\t") + escapeLogField(pathOf(active));
    if (QWidget* focus = QApplication::focusWidget()) out << QStringLiteral("focus\t") + escapeLogField(pathOf(focus));
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible()) listWidget(top, out);
    }
    // The target is replaced only on commit, so a reader polling it finds the previous answer or
    // the whole new one.
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write((out.join(u'\n') + u'\n').toUtf8());
    file.commit();
  }

  QString file_;
  std::uint32_t atom_;
  Stage stage_ = Stage::Idle;
  long seen_ = 0;
  long answering_ = 0;
};

}  // namespace

void startWalkProbeFromEnvironment() {
  const QString file = qEnvironmentVariable("BRISKO_WALK_PROBE");
  bool ok = false;
  const std::uint32_t atom = qEnvironmentVariable("BRISKO_WALK_PING_ATOM").toUInt(&ok);
  // Returning before the property is set leaves a later call, once the QApplication exists, free
  // to start the probe.
  if (file.isEmpty() || !ok || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  const char* kStarted = "briskoWalkProbeStarted";
  if (qApp->property(kStarted).toBool()) return;
  qApp->setProperty(kStarted, true);
  new WalkProbe(file, atom);
}

}  // namespace brisko::dialogs
