# The player's moves and the computer opponent belong to the rules library; the self-play
# driver plays whole games headless for the long tests and the benchmark.
target_sources(durak_rules PRIVATE knowledge.cpp opponent.cpp moves.cpp)

add_library(durak_selfplay STATIC selfplay/selfplay.cpp)
target_include_directories(durak_selfplay PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/selfplay)
target_link_libraries(durak_selfplay PUBLIC durak_rules durak_rules_testkit)

add_unit_test(durak_selfplay_test SOURCES tests/selfplay_test.cpp LIBS durak_selfplay)
add_unit_test(durak_opponent_test SOURCES tests/opponent_test.cpp LIBS durak_selfplay)

# Figures of speed and strength (a program that prints them, not a test).
add_executable(durak_rules_bench bench/rules_bench.cpp)
target_link_libraries(durak_rules_bench PRIVATE durak_selfplay)
add_unit_test(durak_moves_test SOURCES tests/moves_test.cpp LIBS durak_selfplay)
