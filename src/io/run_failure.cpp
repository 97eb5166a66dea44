/*
 * Builds the failures that end a run over a file's open, write or close, and renders any failure
 * as the text written to standard error. A numbered failure exits with its own diagnostic number,
 * and a refusal exits with refusalStatus. When a failure carries an error code, formatDiagnostic
 * writes the system's wording on a tagged line of its own before the failure's line.
 */
#include "io/run_failure.h"

#include <cerrno>
#include <cstring>

#include "io/system_error.h"
#include "io/visible_bytes.h"

namespace vortanex {

RunFailure RunFailure::severe(Diagnostic number, std::string text, int osError) {
  RunFailure failure;
  failure.number = static_cast<int>(number);
  failure.text = std::move(text);
  failure.osError = osError;
  // The exit status is the diagnostic number, so a missing file (29) ends the run with status 29.
  failure.exitStatus = failure.number;
  return failure;
}

RunFailure RunFailure::refusal(std::string text, std::string_view lineEnd) {
  RunFailure failure;
  failure.form = Form::refusal;
  failure.text = std::move(text);
  failure.exitStatus = refusalStatus;
  failure.lineEnd = lineEnd;
  return failure;
}

std::string unitText(std::string_view what, int unit, std::string_view file) {
  std::string text(what);
  text += ", unit ";
  text += std::to_string(unit);
  text += ", file ";
  text += file;
  return text;
}

RunFailure fileOpenFailure(int error, int unit, const std::string& path) {
  Diagnostic number = Diagnostic::openFailure;
  std::string_view what = "open failure";
  // An error not listed keeps 30. For example, ENOSPC on unit 6 gives "open failure, unit 6, file
  // <path>" with osError ENOSPC.
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      number = Diagnostic::fileNotFound;
      what = "file not found";
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      number = Diagnostic::permissionDenied;
      what = "permission to access file denied";
      break;
    case EEXIST:
      number = Diagnostic::cannotOverwrite;
      what = "cannot overwrite existing file";
      break;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    // The program's own codes for a name Windows refuses join the name specification group (43).
    case deviceNameError:
    case nameCharacterError:
    case nameEndError:
    case devicePathError:
      number = Diagnostic::nameSpecification;
      what = "file name specification error";
      break;
    case ENODEV:
    case ENXIO:
      number = Diagnostic::noSuchDevice;
      what = "no such device";
      break;
    default:
      break;
  }
  return RunFailure::severe(number, unitText(what, unit, path), error);
}

RunFailure writeFailure(int error, int unit, const std::string& path) {
  return RunFailure::severe(Diagnostic::writeError, unitText("error during write", unit, path),
                            error);
}

RunFailure closeFailure(int error, int unit, const std::string& path) {
  return RunFailure::severe(Diagnostic::closeError, unitText("CLOSE error", unit, path), error);
}

std::string taggedLine(std::string_view text) {
  std::string line(diagnosticTag);
  line += ": ";
  line += text;
  line += "\r\n";
  return line;
}

std::string formatDiagnostic(const RunFailure& failure) {
  std::string lines;
  // With osError 0 no system line is written. With ENOENT the first line is "vortanex: No such
  // file or directory" CR LF.
  if (failure.osError != 0) {
    lines += taggedLine(systemErrorText(failure.osError));
  }
  std::string line(diagnosticTag);
  line += ": ";
  // A refusal has no severity or number, only "vortanex: <text>".
  if (failure.form == RunFailure::Form::numbered) {
    line += failure.severity;
    line += " (";
    line += std::to_string(failure.number);
    line += "): ";
  }
  // The names in it as the answer notes show them: a control byte typed in a name neither
  // acts on the terminal nor hides the line.
  line += visibleBytes(failure.text);
  // Only this last line takes the failure's own line end; the system line always ends in CR LF.
  line += failure.lineEnd;
  return lines + line;
}

}  // namespace vortanex
