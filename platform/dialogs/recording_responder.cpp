/*
 * Feeds queued answers to dialogs and collects problems as text instead of stopping. A notice is
 * recorded as shown but uses up no answer and adds no result, so shown_ can be longer than
 * results_.
 */
#include "platform/dialogs/recording_responder.h"

namespace brisko::dialogs {

DialogResult RecordingResponder::answer(const DialogRequest& request) {
  shown_.push_back(request);
  noteFitProblems(request);
  DialogAnswer next = DialogAnswer::close();
  if (answers_.empty()) {
    problems_ << QStringLiteral("no answer for %1 \"%2\"")
                     .arg(dialogKindName(request.kind), request.text);
  } else {
    next = answers_.front();
    answers_.pop_front();
  }
  QString why;
  std::optional<DialogResult> result = resolveAnswer(request, next, &why);
  if (!result) {
    problems_ << why;
    // The answer that did not fit is already off the queue, so the next dialog gets the one after
    // it. Closing must resolve for each request, as the result is read next.
    result = resolveAnswer(request, DialogAnswer::close());
  }
  results_.push_back(*result);
  return *result;
}

void RecordingResponder::notice(const DialogRequest& request) {
  shown_.push_back(request);
  noteFitProblems(request);
}

void RecordingResponder::noteFitProblems(const DialogRequest& request) {
  for (const QString& p : request.fitProblems) problems_ << QStringLiteral("%1 cuts its text: %2").arg(dialogKindName(request.kind), p);
}

}  // namespace brisko::dialogs
