# Precompiled Qt and standard headers: most of a file's compile time here is parsing the same Qt
# headers again, so each library and test parses them once.
set(kelvara_core_headers
    <QString> <QStringList> <QList> <QHash> <QSet> <QVariant> <QDate> <QDateTime> <QDir>
    <QFile> <QFileInfo> <QObject> <QByteArray> <QRegularExpression>
    <algorithm> <functional> <memory> <optional> <vector>)
set(kelvara_widget_headers
    <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QCheckBox>
    <QBoxLayout> <QGridLayout> <QKeyEvent> <QApplication> <QTimer> <QPainter>
    <QAbstractItemModel> <QTableView> <QHeaderView> <QMenu> <QAction>)

function(kelvara_precompile target)
    if(NOT KELVARA_FUZZ)
        target_precompile_headers(${target} PRIVATE ${kelvara_core_headers} ${ARGN})
    endif()
endfunction()
