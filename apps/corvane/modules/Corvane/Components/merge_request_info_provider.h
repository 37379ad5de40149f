// Text about the build itself, fixed when the program is built: the
// release-notes feed shows it in front of the fetched notes, so that a test
// build can say what it contains. Empty in a delivered build.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MergeRequestInfoProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The Markdown text of the file the build setting CORVANE_BUILD_NOTES_FILE
    // names; empty without one.
    Q_PROPERTY(QString markdown READ markdown CONSTANT)

public:
    explicit MergeRequestInfoProvider(QObject* parent = nullptr);

    QString markdown() const;
};
