#pragma once

// Reading the public lists the bundled place tables are made from, as the
// tables' makers read them.

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

// A name as the table's maker matches it: no case, accents, hyphens,
// apostrophes or spaces.
inline QString matchKey(const QString& name)
{
    QString plain;
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c.toLower();
    return plain.remove(QRegularExpression(QStringLiteral("[^0-9a-z]")));
}

// The rows of a tab-separated list, past its header line; a row keeps its
// empty last fields.
inline QList<QStringList> tsv(const QString& resource)
{
    QFile f(resource);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << resource.toStdString();
    QList<QStringList> rows;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = QString::fromUtf8(lines[i]);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            rows << line.split(u'\t');
    }
    return rows;
}
