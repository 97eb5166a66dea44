#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "io/file_system.h"
#include "io/run_failure.h"

// The rules every extra output file (the CSV table, the PDF) follows: it must not exist;
// its path is checked before the first question and against the report's path right after
// the report's name; it is created after the last answer; its failures name its own unit
// and path.
namespace vortanex {

struct ExtraOutput {
  std::string_view kind;  // "CSV", "PDF": named in refusals
  int channel = 0;        // the unit shown in its diagnostics
  std::string path;       // the full path, once resolved
};

// Resolves the path as given (blanks are part of the name); a refusal (status 2, one line)
// when the name is all blanks, ends in "/", is longer than its folder takes or the path
// longer than the system takes, anything has that name already (a file, a folder, a link),
// or its folder is missing or not writable.
std::optional<RunFailure> checkBeforeDialog(ExtraOutput& output, const std::string& typedPath,
                                            FileSystem& files);

// A refusal when the output names the report file itself.
std::optional<RunFailure> checkAgainstReport(const ExtraOutput& output,
                                             const std::string& reportPath, FileSystem& files);

// Throws a refusal when a file of the output's name appeared during the dialog.
void checkStillAbsent(const ExtraOutput& output, FileSystem& files);

// Creates the file; throws a refusal when it appeared meanwhile, or the open diagnostic for
// the output's unit and path.
std::unique_ptr<OutputFile> createOutput(const ExtraOutput& output, FileSystem& files);

// True when both full paths name the same file: the same name, as the file system compares
// names, in the same folder, the folders compared by identity (however they are reached,
// through links, dot components or paths longer than the system resolves).
bool sameFile(const std::string& first, const std::string& second, FileSystem& files);

}  // namespace vortanex
