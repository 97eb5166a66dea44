#pragma once

#include <string>
#include <string_view>

// A failure that ends the run: carried as a value to the one place that prints its
// diagnostic, closes the files and returns the exit status.
namespace vortanex {

enum class Diagnostic : int {
  permissionDenied = 9,
  cannotOverwrite = 10,
  endOfFile = 24,
  closeError = 28,
  fileNotFound = 29,
  openFailure = 30,
  writeError = 38,
  readError = 39,
  noSuchDevice = 42,
  nameSpecification = 43,
  readOnlyFile = 47,
  inputConversion = 64,
  valueOutOfRange = 65,
  designNotPossible = 66,
  internalError = 70,
  outOfMemory = 71,
  consoleEvent = 200,
};

// Channels shown in diagnostics.
inline constexpr int questionChannel = 5;
inline constexpr int defaultInputChannel = -4;
inline constexpr int consoleOutputChannel = -1;
inline constexpr int reportChannel = 6;
inline constexpr int csvChannel = 7;
inline constexpr int pdfChannel = 8;
inline constexpr std::string_view consoleInputName = "CONIN$";
inline constexpr std::string_view consoleOutputName = "CONOUT$";

// Exit status of a refusal before any work: a bad option or an output path refused.
inline constexpr int refusalStatus = 2;

struct RunFailure {
  enum class Form {
    numbered,  // "vortanex: <severity> (<number>): <text>" CR LF
    refusal,   // "vortanex: <text>" and the line end
  };
  Form form = Form::numbered;
  int number = 0;
  std::string severity = "severe";
  std::string text;
  int osError = 0;  // errno of the refusal, 0 when the operating system gave none
  int exitStatus = 0;
  std::string_view lineEnd = "\r\n";

  static RunFailure severe(Diagnostic number, std::string text, int osError = 0);
  // A refusal with status 2; option refusals end in LF alone, as a shell user expects.
  static RunFailure refusal(std::string text, std::string_view lineEnd = "\r\n");
};

// "<what>, unit <unit>, file <file>"
std::string unitText(std::string_view what, int unit, std::string_view file);

// A refusal to open or create a file, by the operating system's error code: 29 missing
// (ENOENT, ENOTDIR), 9 access refused (EACCES, EPERM, EROFS), 10 exists (EEXIST), 43 bad
// name (ENAMETOOLONG, EINVAL, EILSEQ, the codes of a name Windows refuses), 42 no device
// (ENODEV, ENXIO), 30 anything else.
RunFailure fileOpenFailure(int error, int unit, const std::string& path);

// 38 "error during write" and 28 "CLOSE error" for a file's unit and path.
RunFailure writeFailure(int error, int unit, const std::string& path);
RunFailure closeFailure(int error, int unit, const std::string& path);

// The diagnostic lines for standard error: the operating system's description first when
// the failure carries an error code, then the failure's own line, its text (and the file names
// in it) shown by visibleBytes: "file /work/a\x1B[7m.rpt" for a name typed with an ESC.
std::string formatDiagnostic(const RunFailure& failure);

// "vortanex: <text>" CR LF: a line of the program's own on standard error.
std::string taggedLine(std::string_view text);

inline constexpr std::string_view diagnosticTag = "vortanex";

}  // namespace vortanex
