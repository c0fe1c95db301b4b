// The folders of the menu's list: the recently used data folders that the programs keep in the
// machine folder's KVHIST2.DAT, and the folders a drive search found.
#pragma once

#include <string>
#include <vector>

namespace brisko::menu {

// BuildDataPathList: merges the older list file into KVHIST2.DAT, then takes its entries up to
// the first blank one, each as a folder ending in "/", leaving out those that are no folder
// any more. `startFolder` (the folder named on the command line, "" for none) heads the list;
// `fallback` is the one entry of an otherwise empty list.
std::vector<std::string> BuildDataPathList(const std::string& machineFolder, const std::string& startFolder,
                                           const std::string& fallback);

// Hide Current Path: removes from KVHIST2.DAT every entry that names `folder` (ending in "/"),
// wherever it stands; the other entries keep their order. False when no entry named it.
bool removeFolderFromHistory(const std::string& machineFolder, const std::string& folder);

// AddFoundFolders: the entries of `found` that `paths` lacks, in `found`'s order.
std::vector<std::string> foldersToAdd(const std::vector<std::string>& paths, const std::vector<std::string>& found);

}  // namespace brisko::menu
