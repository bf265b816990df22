#pragma once
#include <string>
#include <vector>

// A further figure a row must keep within its limit (the row reads MISSED otherwise).
struct BenchCheck {
  std::string what;
  double value = 0, limit = 0;
  bool holds() const { return value <= limit; }
};

struct BenchResult {
  std::string name;
  double medianMs = 0, p99Ms = 0, maxMs = 0, baselineMs = 0;
  std::string note;
  std::vector<BenchCheck> checks;
  std::string error;  // set when the scenario did not run as it must; the bench fails
};

double medianOf(std::vector<double> v);
double percentileOf(std::vector<double> v, double p);
double maxOf(const std::vector<double>& v);
