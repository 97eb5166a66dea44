/*
 * Runs the console dialog. Each question is written as one record and answered by one line read
 * into the reused buffer line_, which is parsed by its field; a note goes to standard error when
 * the line held more than the field reads. selectReportFile resolves the report path, lets the
 * caller's check see it, asks before replacing an existing file, then opens or creates the file.
 * askDesignInputs then asks the five value lists in listQuestions order, followed by the
 * continuity factor. End of input, read errors, answers that cannot be converted and values out of
 * range are all thrown as severe RunFailures.
 */
#include "console/console_dialog.h"

#include "io/run_failure.h"
#include "job/answer_fields.h"
#include "job/answer_note.h"

namespace vortanex {
namespace {

// These entries drive askDesignInputs in order. Each entry's ValueQuestion both judges the values
// and names, through its list member, the DesignInputs list they are stored in.
constexpr ListQuestion listQuestions[] = {
    {" How many wheel loadings do you want?", " Enter the wheel loading in kips: 16 for HS 20", "",
     valueQuestions[0]},
    {" How many top covers do you want?", " Enter top cover in inches: 2, 2.25, 2.5 or 2.75", "",
     valueQuestions[1]},
    {" How many future paving allowances do you want?",
     " Enter the future paving allowance in kips/ft^2: 0.03", " See Design Memo No. 4.04",
     valueQuestions[2]},
    {" How many steel stresses do you want?", " Enter the allowable steel stress, fs, in ksi: ",
     "24 for Grade 60 Reinforcement", valueQuestions[3]},
    {" How many concrete stresses do you want?",
     " Enter the allowable concrete stress, fc, in ksi:", " 1.4 for 3.5 ksi concrete",
     valueQuestions[4]},
};

// Every conversion failure names the question unit and console input, whichever question it came
// from.
RunFailure conversionError() {
  return RunFailure::severe(Diagnostic::inputConversion,
                            unitText(conversionErrorWords, questionChannel, consoleInputName));
}

// Each value is judged as soon as it is read, so the first value out of range ends the run before
// the next prompt.
void checkValue(double value, const ValueQuestion& question) {
  if (const std::optional<std::string> refusal = valueRefusal(question, value)) {
    throw RunFailure::severe(Diagnostic::valueOutOfRange,
                             unitText(*refusal, questionChannel, consoleInputName));
  }
}

}  // namespace

std::string ConsoleDialog::readAnswerLine(int channel) {
  // The line is read into the member buffer and returned as a copy. `channel` is used only to name
  // the unit in the diagnostics.
  const LineSource::Result result = input_.readLine(line_);
  if (result.status == LineSource::Status::end) {
    throw RunFailure::severe(Diagnostic::endOfFile,
                             unitText("end-of-file during read", channel, consoleInputName));
  }
  if (result.status == LineSource::Status::error) {
    throw RunFailure::severe(Diagnostic::readError,
                             unitText("error during read", channel, consoleInputName),
                             result.error);
  }
  return line_;
}

// One note on standard error when an answer holds more than its field reads: the field is
// read as always, and the engineer sees what was read.
void ConsoleDialog::noteIfCut(std::string_view answer, std::size_t fieldWidth) {
  const std::optional<std::string> note = answerNote(answer, fieldWidth);
  // A standard error that refuses the note leaves nothing more to tell.
  if (note) (void)notes_.write(taggedLine(*note));
}

void ConsoleDialog::writePromptLine(std::initializer_list<std::string_view> pieces) {
  std::string record;
  for (const std::string_view piece : pieces) record += piece;
  console_.writeRecord(record);
}

std::optional<OpenedReport> ConsoleDialog::selectReportFile(const ReportPathCheck& checkPath) {
  writePromptLine({" Enter Output File Name:"});
  const std::string answer = readAnswerLine(questionChannel);
  const std::string name = readNameField(answer);
  // The note follows the field read, so it is written only when the answer's name was accepted as
  // read.
  noteIfCut(answer, fileNameLength);
  const std::string path = resolvePath(name, files_.currentDirectory());
  // A path holding a NUL character is refused, and the refusal names the report's unit.
  if (path.find('\0') != std::string::npos) {
    throw RunFailure::severe(Diagnostic::nameSpecification,
                             unitText("file name specification error", reportChannel, path));
  }
  // The caller's check runs before the file is looked at, so a refusal here comes before the
  // replace question and before any file is opened or created.
  if (checkPath) checkPath(path);

  if (!path.empty() && files_.isExistingFile(path)) {
    console_.writeList(
        {"OUTPUT FILE ALREADY EXISTS. ", " DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) "});
    const char answer = readLetterField(readAnswerLine(defaultInputChannel));
    // Only Y or y replaces the file; any other answer ends the dialog with nullopt.
    if (answer != 'Y' && answer != 'y') {
      console_.writeList({"EXITING PROGRAM"});
      return std::nullopt;
    }
    OpenResult opened = files_.openExisting(path);
    if (!opened.file) throw fileOpenFailure(opened.error, reportChannel, path);
    return OpenedReport{RecordSink::openedExisting(std::move(opened.file), path), name};
  }

  // An empty path never reaches createNew: it fails as an open error with ENOENT on the report's
  // unit.
  OpenResult created = path.empty() ? OpenResult{nullptr, ENOENT} : files_.createNew(path);
  if (!created.file) throw fileOpenFailure(created.error, reportChannel, path);
  return OpenedReport{RecordSink::openedNew(std::move(created.file), path), name};
}

std::vector<double> ConsoleDialog::askValueList(const ListQuestion& question) {
  writePromptLine({question.countPrompt});
  const std::string countAnswer = readAnswerLine(questionChannel);
  const std::optional<int> count = readCountField(countAnswer);
  // An answer that cannot be converted is thrown before noteIfCut runs, so it gets no note. A
  // count of zero or less asks for no values and gives an empty list.
  if (!count) throw conversionError();
  noteIfCut(countAnswer, countFieldWidth);
  std::vector<double> values;
  for (int i = 0; i < *count; ++i) {
    writePromptLine({question.valuePrompt, question.valuePromptMore});
    const std::string answer = readAnswerLine(questionChannel);
    const std::optional<double> value = readValueField(answer);
    if (!value) throw conversionError();
    noteIfCut(answer, valueFieldWidth);
    checkValue(*value, question.value);
    values.push_back(*value);
  }
  return values;
}

double ConsoleDialog::askContinuityFactor() {
  writePromptLine({" Use continuity factor?  Enter Y for YES or N for NO."});
  const std::optional<double> factor =
      continuityFactorOf(readLetterField(readAnswerLine(questionChannel)));
  if (factor) return *factor;
  throw conversionError();
}

DesignInputs ConsoleDialog::askDesignInputs() {
  DesignInputs inputs;
  for (const ListQuestion& question : listQuestions) {
    // The pointer to member in the question picks which DesignInputs list receives the answers.
    inputs.*question.value.list = askValueList(question);
  }
  inputs.continuityFactor = askContinuityFactor();
  return inputs;
}

}  // namespace vortanex
