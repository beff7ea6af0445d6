#pragma once

#include "core/dictionary_search_box.h"
#include "sections/air_sources/air_edit_rules.h"
#include "sections/air_sources/air_level.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

namespace air_sources {

// The material level: a material the source processes, found in the quick
// list or by keyword (a keyword without a hit registers the user's own),
// with its daily quantity and the quantity's unit.
class MaterialLevel : public DraftLevel<edit_rules::MaterialDraft> {
public:
    explicit MaterialLevel(frmfontepolucatmsf& screen);

    // The frame, and apart from it the pick lists, built after the lower frames.
    void build();
    void buildSearch();
    void connect();

    void load(bool include) override;
    bool prepare(const EditTask& task, bool include) override;
    void activate(bool include) override;
    void save(bool include) override;

private:
    void Carrega_Material();
    void Carrega_Unidade();
    void chooseMaterial(QListWidget* list);
    bool quantityLeaves(QWidget* next);
    void chooseUnit();
    edit_rules::MaterialDraft draft() const;
    void Incluir_Material();
    void Alterar_Material();
    void resetMaterial();
    // The hand-over of the row altered; false when it is not there.
    bool Exibir_Material(const EditTask& task);

    QGroupBox* fraMatriPrima = nullptr;
    QLineEdit* txtdMatriPrima = nullptr;
    QLineEdit* txtqMatriPrima = nullptr;
    QLineEdit* txtcSiglaUnidd = nullptr;
    qint32 unitTag = 0;  // txtcSiglaUnidd's unit code
    QLineEdit* txtcmatriprima = nullptr;
    QLineEdit* txtcUnidd = nullptr;
    QLabel* lblMsgMatriPrima = nullptr;
    QLineEdit* txtPesquisa = nullptr;
    QListWidget* lstdMatriPrima = nullptr;
    QListWidget* lstdMatriPrima2 = nullptr;
    QGroupBox* fraPesquisa = nullptr;
    QList<QRadioButton*> OptPesquisa;
    QLabel* lblMsgUniddMedda = nullptr;
    QLineEdit* txtPesquisa_Medidas = nullptr;
    QListWidget* lstUniddMedda = nullptr;
    core::DictionarySearchBox dictionary_;
};

}  // namespace air_sources
