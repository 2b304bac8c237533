# Precompiled headers. Parsing Qt's headers, and GoogleTest's in the tests, is most of the
# compile time of a source that uses them; each set below is compiled once and used by every
# target of its kind.
#
# A precompiled header only serves sources compiled with the flags it was made with (the
# optimisation level, position-independent code, the macros its headers look at): clang stops
# with an error otherwise, and GCC, which would quietly parse the headers again, warns (CMake
# passes -Winvalid-pch; an error with WERROR). So each set is made on a target of its own, in the
# folder of its first user (whose folder-wide options it takes) with the same libraries and
# the options given here, and a user whose folder or options differ gets another one.

# GoogleTest and the standard headers the tests use most.
set(PCH_HEADERS_gtest <gtest/gtest.h> <algorithm> <cstdint> <cstdlib> <cstring> <filesystem>
  <fstream> <random>)
# The Qt Widgets and Gui headers the card game includes most. Not <QTest>: its macros depend
# on the folder of the target using it.
set(PCH_HEADERS_qt <QAction> <QApplication> <QCheckBox> <QColor> <QDialog> <QEnterEvent> <QFont>
  <QGroupBox> <QImage> <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPainter> <QPainterPath>
  <QPixmap> <QPushButton> <QScreen> <QTextDocument> <QTimer>)
set(PCH_HEADERS_qt_gtest ${PCH_HEADERS_gtest} ${PCH_HEADERS_qt})
set(PCH_LIBS_gtest GTest::gtest)
set(PCH_LIBS_qt Qt6::Widgets)
set(PCH_LIBS_qt_gtest GTest::gtest Qt6::Widgets)

# use_precompiled_headers(<target> <kind> [<compile options...>])
#
# Compiles <target>'s sources with the shared precompiled header of <kind> ("gtest", "qt",
# "qt_gtest"). The compile options are those <target> has beyond its folder's.
function(use_precompiled_headers target kind)
  get_directory_property(folder_options COMPILE_OPTIONS)
  get_directory_property(folder_definitions COMPILE_DEFINITIONS)
  string(MD5 key "${kind};${folder_options};${folder_definitions};${ARGN}")
  string(SUBSTRING ${key} 0 8 key)
  set(host pch_${kind}_${key})
  if(NOT TARGET ${host})
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    target_link_libraries(${host} PRIVATE ${PCH_LIBS_${kind}})
    target_compile_options(${host} PRIVATE ${ARGN})
    target_precompile_headers(${host} PRIVATE ${PCH_HEADERS_${kind}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
