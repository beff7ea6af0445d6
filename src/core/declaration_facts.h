#pragma once

#include "core/grants_store.h"
#include "core/home.h"
#include "core/status_store.h"
#include "platform/database.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <unordered_map>
#include <utility>

namespace core {

// What the status rules and the grants read of a declaration, by company
// code. The rules ask these and nothing else, so the same rules run on one
// declaration's own queries or on the whole store read at once.
class DeclarationFacts {
public:
    virtual ~DeclarationFacts() = default;

    virtual bool hasRows(CompanyCode code, status_store::Section section) const = 0;
    virtual bool sanitaryLacksComplement(CompanyCode code) const = 0;
    virtual std::optional<QVariant> sanitaryUnit(CompanyCode code) const = 0;
    virtual QVariant lowestStep(CompanyCode code, const QVariant& unit) const = 0;
    // A missing inventory row fails with the engine's "no current record".
    virtual QVariant managementSystem(CompanyCode code) const = 0;
    virtual grants_store::BalanceGroups balanceGroups(CompanyCode code) const = 0;
    virtual bool dischargesIntoWaterBody(CompanyCode code) const = 0;
    virtual QStringList kindsWithPoints(CompanyCode code, const std::optional<QDate>& ainfrm) const = 0;
};

// Each fact read when it is asked, by its own statement: for the screens
// that check the open declaration.
class OwnQueries : public DeclarationFacts {
public:
    explicit OwnQueries(platform::Database& db) : db_(db) {}

    bool hasRows(CompanyCode code, status_store::Section section) const override;
    bool sanitaryLacksComplement(CompanyCode code) const override;
    std::optional<QVariant> sanitaryUnit(CompanyCode code) const override;
    QVariant lowestStep(CompanyCode code, const QVariant& unit) const override;
    QVariant managementSystem(CompanyCode code) const override;
    grants_store::BalanceGroups balanceGroups(CompanyCode code) const override;
    bool dischargesIntoWaterBody(CompanyCode code) const override;
    QStringList kindsWithPoints(CompanyCode code, const std::optional<QDate>& ainfrm) const override;

private:
    platform::Database& db_;
};

// Every declaration's facts read over the whole store, a statement per
// table whose rows are folded by company code, for the list's check of all
// of them. They are the store as it was when read: the check's own writes (status, inventory flags, a declaration's
// grant points of kinds it no longer needs) change nothing a later
// declaration asks.
class WholeStoreFacts : public DeclarationFacts {
public:
    explicit WholeStoreFacts(platform::Database& db);
    WholeStoreFacts(const WholeStoreFacts&) = delete;
    WholeStoreFacts& operator=(const WholeStoreFacts&) = delete;

    bool hasRows(CompanyCode code, status_store::Section section) const override;
    bool sanitaryLacksComplement(CompanyCode code) const override;
    std::optional<QVariant> sanitaryUnit(CompanyCode code) const override;
    QVariant lowestStep(CompanyCode code, const QVariant& unit) const override;
    QVariant managementSystem(CompanyCode code) const override;
    grants_store::BalanceGroups balanceGroups(CompanyCode code) const override;
    bool dischargesIntoWaterBody(CompanyCode code) const override;
    QStringList kindsWithPoints(CompanyCode code, const std::optional<QDate>& ainfrm) const override;

private:
    struct Facts {
        quint32 sections = 0;  // a bit per section with rows
        bool lacksComplement = false;
        bool intoWaterBody = false;
        std::optional<std::pair<qint64, qint64>> sanitary;  // the lowest unit and step of a sanitary row
        bool sanitaryByOwnQuery = false;
        bool stepsByOwnQuery = false;
        std::optional<QVariant> managementSystem;  // none without an inventory row
        grants_store::BalanceGroups groups;
        QList<std::pair<QString, QString>> datedKinds;  // the date as stored, the kind
        QStringList kinds;                               // any date
    };
    Facts& at(const platform::Row& row);
    const Facts* of(CompanyCode code) const;

    // For the values no whole-number key can stand for: the engine's own
    // ordering and comparison decide them.
    OwnQueries own_;
    std::unordered_map<qint64, Facts> facts_;
    Facts* last_ = nullptr;
    qint64 lastKey_ = 0;
    QHash<std::pair<qint64, qint64>, qint64> lowestSteps_;  // by code and unit
};

}  // namespace core
