// sample_stats COUNT FILE: writes a stats file of COUNT sample records (bench_support.h), for
// the measurements that run a program on a stats file of a given size.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "bench/bench_support.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sample_stats COUNT FILE\n";
    return 2;
  }
  const auto records = tallyhawk::bench::Sample_Records(std::atoll(argv[1]));
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(records.data()),
            static_cast<std::streamsize>(records.size() * tallyhawk::PlayerRecord::kSize));
  return out ? 0 : 1;
}
