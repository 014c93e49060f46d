#pragma once
// Shared by the benchmarks: a large application database made once, and a reporter that
// prints the median of each benchmark and named ratios between them.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ke::bench {

// An application database (from the schema files) in a temporary folder, holding `entities`
// entities with `projects` projects each. Made on first use, removed at exit.
const std::string& largeDatabase(int entities = 1000, int projects = 20);

// The tax-number key of entity i of the large database.
std::string entityNif(int i);

// Runs the registered benchmarks with repetitions and prints each median, then each ratio
// numerator/denominator of the given pairs of benchmark names.
int runWithMedians(int argc, char** argv,
                   const std::vector<std::pair<std::string, std::string>>& ratios);

}  // namespace ke::bench
