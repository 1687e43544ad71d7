// Builds the ten job tables of STATION_BENCH_JOBS jobs (10,000 unless set) in the folder named by
// its argument, for the idle script to start the program beside them.
#include <exception>
#include <iostream>

#include "bench/support/job_tables.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: job_tables_folder <folder>\n";
        return 2;
    }
    try {
        bench::Store store(bench::JobCount(), argv[1]);
        store.Fill();
    } catch (const std::exception &error) {
        std::cerr << "job_tables_folder: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
