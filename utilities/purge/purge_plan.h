// kvpurge's work: which folder it may empty, what it deletes there and in what order, and
// deleting it. Names are the folder's own (file-system bytes), relative to the folder; files in
// the automatic-backup folder are named "Brisko_Auto_Backup/<name>".
#pragma once

#include <string>
#include <vector>

namespace brisko::purge {

enum class FolderCheck {
  Ready,
  NotAFolder,
  RootFolder,
  HomeFolder,
  ProgramFolder,
  NoConfiguration,  // holds no KV*.CFG file: not a data folder of the suite
};

// Whether `folder` may be emptied. Folders are compared as the system resolves them, so no
// spelling or link of the root, home or program folder gets through.
FolderCheck checkPurgeFolder(const std::string& folder, const std::string& programFolder,
                             const std::string& homeFolder);

struct PurgeStep {
  std::string name;
  bool isFolder = false;  // the emptied backup folder, removed after its files
};

// Everything to delete, in the tool's order of patterns: BRISKO.URL, TESTRT.EXE, KV?????.DAT,
// the files of Brisko_Auto_Backup (a real folder only, never a link) and then that folder,
// TEMP.TXT, SENT.TXT, for each program stem P (KVPR, KVGL, KVAP, KVAR, KVBUDGET, KVLBL)
// P.*, PRP.*, PP.* and NP.*, then *.REC and *.DAT. Names match in any letter case; an entry
// is taken once, by the first pattern that matches it. Folders are never taken, links are
// taken as links.
std::vector<PurgeStep> planPurge(const std::string& folder);

// The files of a plan.
std::vector<std::string> filesOf(const std::vector<PurgeStep>& plan);

struct PurgeResult {
  int deleted = 0;
  std::vector<std::string> notDeleted;
};

// Deletes the plan's entries, going on past any that cannot go: a file marked read-only or
// locked by a program that has it open stays, and so does a folder that is not empty.
PurgeResult runPurge(const std::string& folder, const std::vector<PurgeStep>& plan);

// The texts of the tool's boxes.
std::string refusalText(FolderCheck check, const std::string& folder);
std::string firstQuestion(const std::string& folder);
std::string secondQuestion(const std::vector<std::string>& files);
std::string closingText(const PurgeResult& result);

}  // namespace brisko::purge
