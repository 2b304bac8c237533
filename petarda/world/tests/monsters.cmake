# Monsters, shots and the rules of a level and a game.
add_unit_test(petarda_monster_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/monster_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shot_test.cpp
  LIBS petarda_world petarda_world_testkit
  LABELS petarda world)
