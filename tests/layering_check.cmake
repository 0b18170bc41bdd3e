# Fails when a source file includes what lies above it: a widget header in a folder below the
# user interface, or a room of the user interface that is above the room the file is in.

# The lines of the sources below `folder` that include something matching `pattern`.
function(offending_includes folder pattern result)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  set(found "")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" hits REGEX "#[ \t]*include[ \t]*${pattern}")
    if(hits)
      list(APPEND found "${source}: ${hits}")
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(widget_header "[<\"](QtWidgets/|QWidget|QMainWindow|QDialog|QPushButton|QLabel|QLineEdit|QApplication|QMessageBox|QAbstractButton|QComboBox|QCheckBox|QTableWidget|QTreeWidget|QListWidget|QMenu)")
set(offenders "")
foreach(folder model storage board analysis arrangement reference output print server app)
  offending_includes(${folder} "${widget_header}" hits)
  list(APPEND offenders ${hits})
endforeach()
if(offenders)
  message(FATAL_ERROR "Widget headers below the user interface:\n${offenders}")
endif()
message(STATUS "No widget header below the user interface.")

# The rooms of the user interface: common widgets use no other room, the board and the panels
# use only the common room, the pages use them all.
set(rooms_above_common "board|panels|pages")
set(rooms_above_board "panels|pages")
set(rooms_above_panels "board|pages")
foreach(room common board panels)
  offending_includes(ui/${room} "\"ui/(${rooms_above_${room}})/" hits)
  if(hits)
    message(FATAL_ERROR "The room ui/${room} includes what lies above it:\n${hits}")
  endif()
endforeach()
message(STATUS "Every room of the user interface includes only the rooms below it.")
