// Runs each benchmark in a process of its own, as ctest does with the tests: the game is launched once a
// process, and its managers live as long. A benchmark that launches it needs a fixed number of iterations.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void SetFlag(char* program, std::string flag) {
  char* arguments[] = {program, flag.data()};
  int count = 2;
  benchmark::Initialize(&count, arguments);
}

// One a line: those that the filter selects.
std::string ListBenchmarks(char* program) {
  std::ostringstream names;
  benchmark::ConsoleReporter reporter;
  reporter.SetOutputStream(&names);
  SetFlag(program, "--benchmark_list_tests=true");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  SetFlag(program, "--benchmark_list_tests=false");
  return names.str();
}

// The usual table, and under it each of the scene's figures as a line "name value".
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  FigureReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      failed |= run.error_occurred;
      for (const auto& [name, figure] : run.counters)
        GetOutputStream() << name << ' ' << figure.value << '\n';
    }
  }

  bool failed = false;
};

bool RunInOwnProcess(const std::string& name) {
  const pid_t child = fork();
  if (child == 0) {
    FigureReporter reporter;
    const bool ran = benchmark::RunSpecifiedBenchmarks(&reporter, "^" + name + "$") > 0;
    std::exit(ran && !reporter.failed ? 0 : 1);
  }
  int status = 1;
  return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool listOnly = std::any_of(argv, argv + argc, [](std::string_view argument) {
    return argument.starts_with("--benchmark_list_tests");
  });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (listOnly) return benchmark::RunSpecifiedBenchmarks() > 0 ? 0 : 1;

  bool passed = true;
  std::istringstream names(ListBenchmarks(argv[0]));
  for (std::string name; std::getline(names, name);) passed = RunInOwnProcess(name) && passed;
  return passed ? 0 : 1;
}
