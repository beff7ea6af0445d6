# Precompiled headers. Nearly every file includes the same Qt and standard
# headers, and parsing them is most of a file's compile time. Each set below
# is compiled once, by a small object library of its own, and every target of
# its kind reuses that one result (tav_use_pch). A target may only reuse a set
# compiled with its own Qt modules, as the compiler refuses a header compiled
# under other definitions; -Winvalid-pch makes any such refusal visible.

set(tav_pch_core_headers
  <algorithm> <array> <cmath> <functional> <limits> <map> <memory> <optional>
  <stdexcept> <string> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QObject> <QRegularExpression> <QSet> <QSettings> <QString> <QStringList>
  <QTime> <QVariant>)
set(tav_pch_widgets_headers ${tav_pch_core_headers}
  <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QEvent> <QFrame>
  <QGroupBox> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget>
  <QMouseEvent> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton>
  <QRadioButton> <QShortcut> <QSignalBlocker> <QTableWidget> <QTimer> <QWidget>)
set(tav_pch_tests_headers ${tav_pch_widgets_headers}
  <gtest/gtest.h> <QTemporaryDir> <QTest>)

set(tav_pch_source ${CMAKE_BINARY_DIR}/tav_pch.cpp)
file(WRITE ${tav_pch_source} "// Only here to compile a precompiled header set.\n")

# kind: core (Qt Core and Gui, no widgets), widgets, or tests.
function(tav_add_pch kind)
  add_library(tav_pch_${kind} OBJECT ${tav_pch_source})
  set_target_properties(tav_pch_${kind} PROPERTIES AUTOMOC OFF)
  target_link_libraries(tav_pch_${kind} PRIVATE ${ARGN})
  target_compile_options(tav_pch_${kind} PUBLIC -Winvalid-pch)
  target_precompile_headers(tav_pch_${kind} PRIVATE ${tav_pch_${kind}_headers})
endfunction()

function(tav_use_pch kind)
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM tav_pch_${kind})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endforeach()
endfunction()
