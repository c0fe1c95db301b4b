# Generators shared by the benchmarks, and the ledger benchmarks.
add_library(brisko_bench_ledger STATIC ledger_folder_generator.cpp program_start_run.cpp)
target_link_libraries(brisko_bench_ledger PUBLIC brisko_formats)

add_executable(bench_ledger_decode ledger_decode_bench.cpp)
target_link_libraries(bench_ledger_decode PRIVATE brisko_bench_ledger)

# Reports and forms printed on the recording surface.
add_library(brisko_bench_print STATIC print_recording.cpp)
target_link_libraries(brisko_bench_print PUBLIC brisko_shell)
