#pragma once

#include "report/engine/page_list.h"
#include "report/pages/report_build.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace pages_testing {

// Golden pages lie in golden/pages/ beside this file.
inline const QString kPagesDir = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath();

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString resourceText(const QString& path)
{
    return QString::fromUtf8(readBytes(path));
}

inline QString marker(const QString& name)
{
    return QStringLiteral("<!--imp nome=\"") + name + QStringLiteral("\"-->");
}

// What a page shows at the occurrence-th marker of that name: the text
// between the template's tag in front of the marker and the marker ("" for
// a marker left unfilled).
inline QString valueAt(const QString& templatePath, const QString& pageText, const QString& name,
                       int occurrence = 0)
{
    const QString tmpl = resourceText(templatePath);
    const qsizetype inTemplate = tmpl.indexOf(marker(name));
    qsizetype onPage = -1;
    for (int i = 0; i <= occurrence; ++i)
        onPage = pageText.indexOf(marker(name), onPage + 1);
    if (inTemplate < 0 || onPage < 0)
        return QStringLiteral("<no marker ") + name + u'>';
    const qsizetype tagStart = tmpl.lastIndexOf(u'<', inTemplate - 1);
    const QString tag = tmpl.mid(tagStart, inTemplate - tagStart);
    const qsizetype valueStart = pageText.lastIndexOf(tag, onPage) + tag.size();
    QString value = pageText.mid(valueStart, onPage - valueStart);
    if (value.endsWith(u' '))
        value.chop(1);
    return value;
}

// The cells of the table rows the engine wrote, row by row.
inline QList<QStringList> tableRows(const QString& page)
{
    QList<QStringList> rows;
    for (qsizetype at = page.indexOf(QStringLiteral("<TR>")); at >= 0;
         at = page.indexOf(QStringLiteral("<TR>"), at + 4)) {
        const QString row = page.mid(at, page.indexOf(QStringLiteral("</TR>"), at) - at);
        QStringList cells;
        for (qsizetype c = row.indexOf(QStringLiteral("<TD ")); c >= 0; c = row.indexOf(QStringLiteral("<TD "), c + 4)) {
            const qsizetype open = row.indexOf(QStringLiteral(" >"), c) + 2;
            cells << row.mid(open, row.indexOf(QStringLiteral("</TD>"), open) - open);
        }
        rows << cells;
    }
    return rows;
}

// The whole report of a declaration of the store written into output's
// folder, every unit built, as the viewer builds it; false without a
// company row.
inline bool buildWholeReport(testing_support::TestStore& store, const core::DeclarationKey& key,
                             report::PageOutput& output)
{
    report::fecha_ab();
    report::ReportBuild build(store.ctx, store.db(), output, store.dialogs);
    build.nmuncp = key.code.nmuncp;
    build.nseqnc = key.code.nseqnc;
    build.hoje = QDate(2026, 12, 16);
    build.versao = QStringLiteral("1.4");
    build.unidades = [](const QList<qint64>& units, const std::function<void(qint32)>& buildUnit) {
        for (qint64 u : units)
            buildUnit(qint32(u));
    };
    output.ord->AddItem(QStringLiteral("capa"));
    return report::constroi_relatorio(build);
}

// A store, a page folder and a build for one declaration, with today and
// the version fixed. Sections after the company page need b().data and
// b().rs, which start(key) sets as the company page would.
class PagesTest : public ::testing::Test {
protected:
    PagesTest()
    {
        out.folder = dir.path();
        out.ord = &ord;
        out.show = [this](const QString& path) { shown.append(path); };
        report::fecha_ab();
    }

    // A build for the declaration, its date and company name set.
    report::ReportBuild& start(const core::DeclarationKey& key,
                               const QString& rs = QStringLiteral("Indústria exemplo ltda"))
    {
        build_ = std::make_unique<report::ReportBuild>(store.ctx, store.db(), out, store.dialogs);
        build_->nmuncp = key.code.nmuncp;
        build_->nseqnc = key.code.nseqnc;
        build_->data = key.ainfrm;
        build_->rs = rs;
        build_->hoje = QDate(2026, 12, 16);
        build_->versao = QStringLiteral("1.4");
        return *build_;
    }
    report::ReportBuild& b() { return *build_; }

    QString pagePath(int n) const { return out.pagePath(n); }
    QString page(int n) const { return QString::fromUtf8(readBytes(pagePath(n))); }
    int files() const { return int(QDir(dir.path()).entryList(QDir::Files).size()); }

    // Page file n against golden/pages/<golden>; TAV_UPDATE_GOLDEN=1 rewrites it.
    void expectGolden(int n, const QString& golden) const
    {
        const QString goldenPath = kPagesDir + QStringLiteral("/golden/pages/") + golden;
        const QByteArray actual = readBytes(pagePath(n));
        ASSERT_FALSE(actual.isEmpty()) << "no page file " << n;
        if (qEnvironmentVariableIsSet("TAV_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(goldenPath).absolutePath());
            QFile f(goldenPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(actual);
            return;
        }
        EXPECT_EQ(actual.toStdString(), readBytes(goldenPath).toStdString()) << golden.toStdString();
    }

    testing_support::TestStore store;
    QTemporaryDir dir;
    report::PageList ord;
    QStringList shown;
    report::PageOutput out;

private:
    std::unique_ptr<report::ReportBuild> build_;
};

}  // namespace pages_testing
