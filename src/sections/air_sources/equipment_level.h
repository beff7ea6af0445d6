#pragma once

#include "sections/air_sources/air_edit_rules.h"
#include "sections/air_sources/air_level.h"

class QGroupBox;
class QLineEdit;
class QListWidget;

namespace air_sources {

// The control equipment level: an equipment of the dictionary at its place
// in the source's sequence, its quantity and its repetition mark.
class EquipmentLevel : public DraftLevel<edit_rules::EquipmentDraft> {
public:
    explicit EquipmentLevel(frmfontepolucatmsf& screen);

    void build();
    void connect();

    void load(bool include) override;
    bool prepare(const EditTask& task, bool include) override;
    void save(bool include) override;

private:
    void chooseEquipment();
    void Incluir_ECP();
    void Alterar_ECP();
    void resetEquipment();
    bool Exibir_ECP(const EditTask& task);

    QGroupBox* fraECP = nullptr;
    QLineEdit* txtnECP = nullptr;
    QLineEdit* txtdECP = nullptr;
    QLineEdit* txtnSeqncECP = nullptr;
    QLineEdit* txtsRecptECP = nullptr;
    QLineEdit* txtqECP = nullptr;
    QGroupBox* fralstECP = nullptr;
    QLineEdit* txtdECPConsl = nullptr;
    QListWidget* lstdECP = nullptr;
};

}  // namespace air_sources
