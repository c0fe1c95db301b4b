// The test responder: answers each dialog with the next queued answer, in order, and records
// every dialog shown. A dialog with no answer left, or an answer that does not fit it, is noted
// as a problem and answered as if closed, so a test sees the fault instead of hanging; so is a
// box that would cut its text.
#pragma once

#include <deque>
#include <vector>

#include <QStringList>

#include "platform/dialogs/dialog_responder.h"

namespace brisko::dialogs {

class RecordingResponder : public DialogResponder {
 public:
  // Installs itself for its lifetime.
  RecordingResponder() : scope_(this) {}

  RecordingResponder& then(const DialogAnswer& answer) {
    answers_.push_back(answer);
    return *this;
  }

  DialogResult answer(const DialogRequest& request) override;
  void notice(const DialogRequest& request) override;

  const std::vector<DialogRequest>& shown() const { return shown_; }
  const std::vector<DialogResult>& results() const { return results_; }
  const QStringList& problems() const { return problems_; }
  std::size_t unusedAnswers() const { return answers_.size(); }

 private:
  void noteFitProblems(const DialogRequest& request);

  std::deque<DialogAnswer> answers_;
  std::vector<DialogRequest> shown_;
  std::vector<DialogResult> results_;
  QStringList problems_;
  ScopedDialogResponder scope_;
};

}  // namespace brisko::dialogs
