// The game logs some of its normal progress at error level (the score each
// finished game reports to the online services); checks that count error
// lines as problems leave these out.
#pragma once

#include <string_view>

namespace testing_support {

inline bool IsProgressLine(std::string_view line) { return line.rfind("ReportScore!!--", 0) == 0; }

}  // namespace testing_support
