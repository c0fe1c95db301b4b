/*
 * Translates a key pressed while browsing into a register action, clearing keyCode only when it
 * matches, so that a taken key is not handled a second time.
 */
#include "shell/register_keys.h"

#include "platform/forms/key_codes.h"

namespace brisko::shell {

RegisterKey registerBrowseKey(int& keyCode) {
  using namespace forms;
  RegisterKey key = RegisterKey::None;
  if (keyCode == VK_ESCAPE) {
    key = RegisterKey::Leave;
  } else if (keyCode == VK_INSERT) {
    key = RegisterKey::Insert;
  } else if (keyCode == VK_DELETE) {
    key = RegisterKey::Delete;
  } else if (keyCode == VK_ADD || keyCode == VK_OEM_PLUS) {
    key = RegisterKey::Add;
  }
  if (key != RegisterKey::None) keyCode = 0;
  return key;
}

}  // namespace brisko::shell
