#include "design/span_trace.h"

#include "design/sweep_steps.h"

namespace vortanex {
namespace {

// Records the steps of each span, keeping only the latest span's, and ends the sweep once the
// target span is handed on.
class Recorder {
 public:
  explicit Recorder(SpanLength target) : target_(target) {}

  void beginAttempt(const SpanLength& span, double S, const BarQuantities& bars) {
    if (!(span == trace_.span) || trace_.attempts.empty()) {
      // First attempt at a span: the sheet of the span before is no longer wanted.
      trace_ = SpanTrace{};
      trace_.span = span;
      trace_.S = S;
      trace_.mainBarOnArrival = bars.mainBar;
      trace_.distributionBarOnArrival = bars.distributionBar;
    }
    recording_ = span == target_;
    SpanAttempt& attempt = trace_.attempts.emplace_back();
    attempt.bars = bars;
    attempt_ = &attempt;
  }
  void startThickness(double startFromBars, double t) {
    attempt_->startFromBars = startFromBars;
    attempt_->startThickness = t;
    attempt_->startAtFloor = startFromBars < sweep_steps::minimumSlabThickness;
  }
  void trial(const ThicknessTrial& trial) { attempt_->trials.push_back(trial); }
  void spacing(const MainSpacing& main) { attempt_->spacing = main; }
  void distribution(const DistributionCounts& counts) { trace_.distribution = counts; }
  void stopped(const DesignFailure& failure) {
    // The case ends here: this span's sheet is the one given, whatever the target.
    trace_.failure = failure;
  }
  bool emitted(const SpanResult& result) {
    if (!recording_) return true;
    trace_.result = result;
    return false;
  }

  SpanTrace take() { return std::move(trace_); }

 private:
  SpanLength target_;
  SpanTrace trace_;
  SpanAttempt* attempt_ = nullptr;
  bool recording_ = false;
};

}  // namespace

SpanTrace traceSpan(const DesignCase& designCase, const CaseConstants& constants,
                    SpanLength target) {
  Recorder recorder(target);
  sweep_steps::sweep(designCase, constants, recorder);
  return recorder.take();
}

}  // namespace vortanex
