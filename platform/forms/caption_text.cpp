/*
 * Turns captions with "&" marks into Qt strings, either with the marks left in place or with them
 * removed in one scan.
 */
#include "platform/forms/caption_text.h"

#include "platform/forms/qt_text.h"

namespace brisko::forms {

QString qtCaption(std::string_view caption) { return toQt(caption); }

QString plainCaption(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // "&Save" gives "Save" and "A&&B" gives "A&B"; a single "&" at the very end is dropped.
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') shown += '&';
      ++i;
      if (i < caption.size() && caption[i] != '&') shown += caption[i];
      continue;
    }
    shown += caption[i];
  }
  return toQt(shown);
}

}  // namespace brisko::forms
