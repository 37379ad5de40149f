// The types a QML module's generated type description (<module>.qmltypes)
// lists, for tests that compare a module's registrations with a table.
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct QmlTypeDescription {
    // The C++ class (or the foreign class that the registration names).
    QString className;
    // "URI/Name major.minor" for each QML name; none for an anonymous type.
    QStringList exports;
    bool singleton = false;
    bool creatable = true;
};

// The components of one description file, or of every *.qmltypes below a folder.
inline QList<QmlTypeDescription> readQmlTypeDescriptions(const QString& path)
{
    QStringList files;
    if (QFileInfo(path).isDir()) {
        for (QDirIterator it(path, { "*.qmltypes" }, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
    } else {
        files << path;
    }
    // Each component is a block at the first level of the file's Module.
    static const QRegularExpression component(
        R"re(\n    Component \{\n(.*?)\n    \})re", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression name(R"re(\n?        name: "([^"]+)")re");
    static const QRegularExpression exports(R"re(\n        exports: \[([^\]]*)\])re");
    static const QRegularExpression quoted(R"re("([^"]*)")re");
    QList<QmlTypeDescription> types;
    for (const QString& file : files) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(in.readAll());
        for (auto it = component.globalMatch(text); it.hasNext();) {
            const QString body = "\n" + it.next().captured(1);
            QmlTypeDescription type;
            type.className = name.match(body).captured(1);
            for (auto e = quoted.globalMatch(exports.match(body).captured(1)); e.hasNext();)
                type.exports << e.next().captured(1);
            type.singleton = body.contains("\n        isSingleton: true");
            type.creatable = !body.contains("\n        isCreatable: false");
            types.append(type);
        }
    }
    return types;
}
