#pragma once

// The program's own sources, read as text by the tests that hold all of
// them to a rule a compiler cannot check.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

namespace testing_support {

struct SourceFile {
    QString path;  // relative to the folder read
    QString text;
};

// The folder of the program's sources, or one below it ("report/pages").
inline QString programSourceDir(const QString& below = {})
{
    const QString src = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src");
    return QDir::cleanPath(below.isEmpty() ? src : src + u'/' + below);
}

// Every .cpp and .h under the folder (below it too unless told), in a
// stable order; a file that cannot be read comes with no text, so a check
// that counts files still sees it.
inline std::vector<SourceFile> programSources(const QString& folder = programSourceDir(), bool below = true)
{
    std::vector<SourceFile> files;
    QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    below ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files.push_back({QDir(folder).relativeFilePath(path),
                         f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString()});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

}  // namespace testing_support
