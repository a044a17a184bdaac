# SPDX-License-Identifier: GPL-3.0-or-later
# default.mzc from the puzzle sources: rebuilt whenever a source changes, and the build fails
# when a puzzle breaks the rules or has more than one solution.
file(GLOB_RECURSE MOZAIKA_PUZZLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/puzzles/*.txt)
add_custom_command(
  OUTPUT ${MOZAIKA_BIN_DIR}/default.mzc
  COMMAND mozaika-tool build-collection ${CMAKE_CURRENT_SOURCE_DIR}/puzzles -o ${MOZAIKA_BIN_DIR}/default.mzc
  DEPENDS mozaika-tool ${MOZAIKA_PUZZLE_SOURCES}
  COMMENT "Collecting the puzzles into default.mzc"
  VERBATIM)
add_custom_target(mozaika_puzzles DEPENDS ${MOZAIKA_BIN_DIR}/default.mzc)
add_dependencies(mozaika_content mozaika_puzzles)
