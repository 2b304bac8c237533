# Precompiled headers. Parsing Qt's headers, and GoogleTest's in the tests, is most of the
# compile time of a source that uses them; so is parsing the standard library's in the
# libraries of the games' own code, whose sources are short. Each set below is compiled once
# and used by every target of its kind.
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
# The standard headers the games' rules, worlds, shells and platform layers include most.
set(PCH_HEADERS_std <algorithm> <array> <bit> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
  <cstring> <filesystem> <functional> <map> <memory> <optional> <span> <string> <string_view>
  <vector>)
# The painting headers of the programs that draw the games' pictures at build time.
set(PCH_HEADERS_qtgui <QColor> <QImage> <QLinearGradient> <QPainter> <QPainterPath>
  <QRadialGradient> <QString> <algorithm> <cmath> <cstdint> <cstdio> <string> <vector>)
set(PCH_LIBS_gtest GTest::gtest)
set(PCH_LIBS_qt Qt6::Widgets)
set(PCH_LIBS_qt_gtest GTest::gtest Qt6::Widgets)
set(PCH_LIBS_std "")
set(PCH_LIBS_qtgui Qt6::Gui)

# use_precompiled_headers(<target> <kind> [<compile options...>])
#
# Compiles <target>'s sources with the shared precompiled header of <kind> ("gtest", "qt",
# "qt_gtest", "std", "qtgui"). The compile options are those <target> has beyond its folder's.
# A target whose options change later (a library instrumented for fuzzing) calls it again
# with its new options (see shared_pch_add_options).
function(use_precompiled_headers target kind)
  set_target_properties(${target} PROPERTIES SHARED_PCH_KIND ${kind} SHARED_PCH_OPTIONS "${ARGN}")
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

# shared_pch_add_options(<target> <compile options...>): gives <target> the options, and a
# shared precompiled header made with them if it uses one (clang refuses a header made
# without, for example, the fuzzer's instrumentation).
function(shared_pch_add_options target)
  target_compile_options(${target} PRIVATE ${ARGN})
  get_target_property(kind ${target} SHARED_PCH_KIND)
  if(kind)
    get_target_property(options ${target} SHARED_PCH_OPTIONS)
    if(NOT options)
      set(options "")
    endif()
    use_precompiled_headers(${target} ${kind} ${options} ${ARGN})
  endif()
endfunction()
