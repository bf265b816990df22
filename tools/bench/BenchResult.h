#pragma once
#include <string>
#include <vector>

struct BenchResult {
  std::string name;
  double medianMs = 0, p99Ms = 0, baselineMs = 0;
  std::string note;
};

double medianOf(std::vector<double> v);
double percentileOf(std::vector<double> v, double p);
