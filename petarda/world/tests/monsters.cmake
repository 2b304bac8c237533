# Monsters, shots and the rules of a level and a game.
add_unit_test(petarda_monster_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/monster_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shot_test.cpp
  LIBS petarda_world petarda_world_testkit
  LABELS petarda world)

add_unit_test(petarda_tick_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tick_test.cpp
  LIBS petarda_world petarda_world_testkit
  LABELS petarda world)

# Recorded games: the replay support is shared by the test and the tool that makes them.
add_library(petarda_world_replay STATIC ${CMAKE_CURRENT_LIST_DIR}/replay.cpp)
target_include_directories(petarda_world_replay PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(petarda_world_replay PUBLIC petarda_world petarda_world_testkit)

add_executable(petarda_world_record ${CMAKE_CURRENT_LIST_DIR}/record_tool.cpp)
target_link_libraries(petarda_world_record PRIVATE petarda_world_replay)

add_unit_test(petarda_recording_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/recording_test.cpp
  LIBS petarda_world_replay
  LABELS petarda world)
target_compile_definitions(petarda_recording_tests PRIVATE
  PETARDA_RECORDINGS_DIR="${CMAKE_CURRENT_LIST_DIR}/../recordings")

# Long seeded runs with random keys in every mode, checking the world after every frame.
add_unit_test(petarda_soak_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp
  LIBS petarda_world_replay
  LABELS petarda world soak
  TIMEOUT 240)

# The cost of one world tick; a program that prints figures, not a test.
add_executable(petarda_world_bench ${CMAKE_CURRENT_LIST_DIR}/../bench/bench.cpp)
target_link_libraries(petarda_world_bench PRIVATE petarda_world_replay)
