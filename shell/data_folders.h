// Changing the data folder: browsing for another, picking a recent one on the status bar, and
// "Add New Client". A change saves everything, unloads the program's screens and restarts the
// program on the new folder.
#pragma once

#include <string>

namespace brisko::shell {

class OpenFrm;

// "Change Data Path", a click on the status bar, or opening a folder list that holds only
// the current folder.
void BrowseDataFolder();
// The recent folder chosen in PLst.
void SwitchToRecentFolder();
// PLst's key up: Delete removes the chosen recent folder (never the current one).
void PLst_KeyUp(int keyCode);
void PLst_DropDown();
// "Add New Client": the background screen, then the program's own hook.
void AddNewClient_Click();

// Connects the status bar's events to the commands above.
void WireDataFolderEvents(OpenFrm& frm);

// True when the process can make `folder` its current folder; the current folder stays.
bool canEnterFolder(const std::string& folder);

// Saves the old folder (with, then after the screens are unloaded without, the automatic
// backup) and restarts the program on `folder`.
void ChangeDataFolder(const std::string& folder);

}  // namespace brisko::shell
