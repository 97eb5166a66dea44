#pragma once

#include "report/record_sink.h"

// Hands every record to the report file first and then to a second consumer (the PDF's
// pages), so both hold the very same records; a record the file refused reaches neither.
namespace vortanex {

class RecordTee final : public RecordOutput {
 public:
  RecordTee(RecordOutput& first, RecordOutput* second) : first_(first), second_(second) {}
  void writeRecord(std::string_view record) override {
    first_.writeRecord(record);
    if (second_) second_->writeRecord(record);
  }

 private:
  RecordOutput& first_;
  RecordOutput* second_;
};

}  // namespace vortanex
