/*
 * Writes ready-made declarations straight into a test's database, so that a test can begin with
 * one without driving the screens. Each public builder first has writeHeader create the company
 * and the rows common to all of them, then adds units, steps and sections under the same key. That
 * order matters, because later UPDATE statements change rows the header made. Rows refer to one
 * another by repeated numbers, such as unit, step and process, so a number changed in one place
 * must be changed wherever it recurs. The returned key can be handed to openDeclaration.
 */
#include "support/fixtures.h"

#include "core/context.h"

#include <QStringList>
#include <QTime>

#include <utility>
#include <vector>

namespace testing_support {

namespace {

// Yes is stored as -1, so a query that looks for 1 finds none of these. SMICROEMPRS is different
// and holds "S" or "N".
constexpr int kYes = -1;
constexpr int kNo = 0;
// The process code that marks the sanitary effluent: writeHeader writes it and attachSanitary
// finds the row by it.
constexpr int kSanitary = 999901;

using Values = std::vector<std::pair<const char*, QVariant>>;

// Column names are this file's own; every value is bound.
void insert(platform::Database& db, const char* table, const Values& values)
{
    // The three lists grow together, so the nth mark takes the nth value: two pairs A and B give
    // "(A, B) VALUES (?, ?)". An empty QVariant() is how the callers write a missing value.
    QStringList columns, marks;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << QString::fromLatin1(column);
        marks << QStringLiteral("?");
        params << value;
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(QString::fromLatin1(table), columns.join(", "), marks.join(", ")),
               params);
}

// A declaration row: the declaration key first, then its own columns.
void row(platform::Database& db, const DeclarationKey& k, const char* table, Values values)
{
    // The pairs were taken by value, so a set such as paint or cooling can be passed again without
    // the key piling up in it.
    values.insert(values.begin(), {{"NMUNCP", k.code.nmuncp}, {"NSEQNC", k.code.nseqnc}, {"AINFRM", k.ainfrm}});
    insert(db, table, values);
}

// Flow from the number of staff, rounded to two decimals: 8 people give 0.448 and so 0.45, 50 give
// 2.8.
double sanitaryFlow(int staff) { return qRound(staff * 0.056 * 100) / 100.0; }

// What the builders vary. They fill it by position, so reordering the fields would silently mix up
// the integers.
struct Header {
    int staffAdmin;
    int staffProduction;
    int situation;  // 0: a full declaration
    const char* objective;
    // Ends up in CSITCA of EMPRS: 0 for the declaration with one unit, 1 for the other two.
    int status;
};

// Writes one row each for the company, inventory, questionnaire, delivery and sanitary effluent.
// The last three go through row(); the first two use insert() because EMPRS has no AINFRM here,
// only the same date in ACADST, and the inventory lists its own.
DeclarationKey writeHeader(platform::Database& db, const DeclarationData& s, const Header& h)
{
    const DeclarationKey k{{s.nmuncp, s.nseqnc}, s.date};
    const int staff = h.staffAdmin + h.staffProduction;
    // Numbers such as 2222600000 do not fit a 32-bit int, whose limit is 2147483647, hence the
    // qint64. Any situation other than 0 gives "S" here and yes in SMICROEPP below.
    insert(db, "EMPRS",
           {{"NMUNCP", k.code.nmuncp}, {"NSEQNC", k.code.nseqnc}, {"DRAZAOSOCIL", s.name},
            {"DLOGRD", "RUA DAS INDÚSTRIAS"}, {"NLOGRD", "100"}, {"DLOGRDCOMPM", "GALPÃO 2"},
            {"DBAIRR", "DISTRITO INDUSTRIAL"}, {"CCEP", 13050100}, {"NDDD", 19}, {"NTELFN", 32345678},
            {"NTELEX", QVariant()}, {"CCGC", qint64(11222333000181)}, {"NBACIA", 9}, {"NUGRHI", 5},
            {"CIBGE", qint64(2222600000)}, {"DATIVD", "FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO"},
            {"ACADST", k.ainfrm}, {"QUTMN", 7465000}, {"QUTME", 290000}, {"QALTTD", 680}, {"IFUSO", 23},
            {"DDATUM", "SAD69"}, {"DEMAIL", "contato@exemplo.com.br"}, {"CSITCA", h.status},
            {"SMICROEMPRS", h.situation ? "S" : "N"}});
    // The three SINVNT flags start as no; the builder that fills those sections turns them to yes.
    insert(db, "EMPRSINVNT",
           {{"NMUNCP", k.code.nmuncp}, {"NSEQNC", k.code.nseqnc}, {"QAREATERRN", 5000.0}, {"QAREACONST", 2500.0},
            {"QAREAARLIVRE", 300.0}, {"QAREAEQUPMNOVO", 0.0}, {"QAREALAVRA", 0.0},
            {"QFUNCNADMNS", h.staffAdmin}, {"QFUNCNPRODT", h.staffProduction}, {"HINICIPRODT", QTime(7, 0)},
            {"HTERMNPRODT", QTime(17, 0)}, {"NPRODTMES", 12}, {"NPRODTDIA", 22}, {"DPRODCSAZNL", ""},
            {"DRESPN", "JOÃO DA SILVA"}, {"NDDDRESPN", 19}, {"NTELFNRESPN", 32345679},
            {"DCONTT", "RUA DAS INDÚSTRIAS, 100"}, {"NDDDCONTT", 19}, {"NTELFNCONTT", 32345670},
            {"DEMAILCONTT", "joao@exemplo.com.br"}, {"VCUSTO", 1500000.0}, {"AINFRM", k.ainfrm},
            {"CCLASFORVALE", h.situation}, {"SINVNTAR", kNo}, {"SINVNTAGUA", kNo}, {"SINVNTRESDU", kNo}});
    // The first question follows the staff, and 40 itself still counts as no: 8 people give no, 50
    // give yes.
    row(db, k, "EMPRSQUEST",
        {{"IPOTNCPOLDR", 3}, {"DOBJTO", h.objective}, {"NESTBLNOVO", 0}, {"NEDIFCEXIST", 0}, {"NAMPLC", 3},
         {"NREFRMMODFC", 0}, {"NEQUPMNOVO", 0}, {"NSITCA", h.situation}, {"SMICROEPP", h.situation ? kYes : kNo},
         {"SENDRCALTRD", kNo}, {"ISITCA", QVariant()}, {"SQUEST01", staff > 40 ? kYes : kNo},
         {"SQUEST02", kNo}, {"SQUEST03", kNo}, {"SQUEST04", kNo}, {"SQUEST05", kNo}, {"SQUEST06", kNo},
         {"SQUEST07", kNo}, {"SQUEST08", kNo}, {"SQUEST09", kNo}, {"SQUEST10", kNo}, {"SQUEST11", kNo},
         {"SQUEST12", kNo}, {"SQUEST13", kNo}, {"SQUEST14", kNo}, {"SQUEST15", kNo}, {"SQUEST16", kNo},
         {"SQUEST17", kNo}, {"SQUEST18", kNo}, {"SQUEST19", kNo}, {"SQUEST20", kNo}});
    row(db, k, "ENTRG",
        {{"DNOME", "JOÃO DA SILVA"}, {"DCARGO", "GERENTE INDUSTRIAL"}, {"NRG", "123456789"}, {"NDDD", 19},
         {"NTELFN", 32345679}, {"IANEXO", kNo}, {"NQUANT", 0}});
    // The sanitary effluent, as the registration creates it.
    const double flow = sanitaryFlow(staff);
    // Unit 999 is none that unit() writes; the effluent stays there until attachSanitary moves it.
    // QVAZAO and QVAZAOLANCM hold the same flow, so they must change together.
    row(db, k, "AGUA",
        {{"NUNIDD", 999}, {"NPROCSIDENT", 1}, {"NPROCS", kSanitary}, {"DDESPJ", QVariant()}, {"QVAZAO", flow},
         {"IMETDOVAZAO", "E"}, {"NPERDCLANCMDIA", 0}, {"QDESCT", 0.0}, {"QDESCTHORA", 0.0},
         {"NDISPSFINAL", 81}, {"DDISPSFINALCOMPM", ""}, {"QQ710", 0.0}, {"QEXPNTQ710", 0},
         {"QVAZAORECRC", 0.0}, {"QVAZAOLANCM", flow}});
    return k;
}

// The number is what steps, machines, fuels and wastes repeat in NUNIDD to belong to this unit.
// Accents in the name survive because QVariant reads a const char* as UTF-8.
void unit(platform::Database& db, const DeclarationKey& k, int number, const char* name, const char* type)
{
    row(db, k, "EMPRSUNIDD", {{"NUNIDD", number}, {"DUNIDD", name}, {"IUNIDD", type}});
}

// Step numbers start again at 1 in each unit, so a step is known by unit and number together;
// process tells what is done there.
void step(platform::Database& db, const DeclarationKey& k, int unitNumber, int number, int process,
          const char* name)
{
    row(db, k, "EMPRSPROCS",
        {{"NUNIDD", unitNumber}, {"NPROCSIDENT", number}, {"NPROCS", process}, {"DPROCS", name},
         {"DPROCSCOMPL", QString::fromUtf8(name) + " conforme o fluxograma do processo."}});
}

// Hangs the sanitary effluent on a unit and step, as the unit list does.
void attachSanitary(platform::Database& db, const DeclarationKey& k, int unitNumber, int stepNumber)
{
    // The row is looked up by its process code and not by its present unit, so it is found
    // wherever it hangs. Before writeHeader has run there is no such row, and the UPDATE would
    // change nothing.
    db.execute("UPDATE AGUA SET NUNIDD = ?, NPROCSIDENT = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
               "AND NPROCS = ?",
               {unitNumber, stepNumber, k.code.nmuncp, k.code.nseqnc, k.ainfrm, kSanitary});
}

}  // namespace

DeclarationKey simplifiedDeclaration(platform::Database& db, const DeclarationData& data)
{
    // Three and five make 8 staff: the first question is no and the flow 0.45. No unit is written,
    // so the effluent keeps unit 999.
    return writeHeader(db, data, {3, 5, 52, "LP/LI", 1});
}

DeclarationKey fullDeclarationWithOneUnit(platform::Database& db, const DeclarationData& data)
{
    // Ten and forty make 50 staff, enough for a yes to the first question and a flow of 2.8;
    // situation 0 makes it a full declaration.
    const DeclarationKey k = writeHeader(db, data, {10, 40, 0, "LO", 0});
    unit(db, k, 1, "LINHA DE EXTRUSÃO", "P");
    step(db, k, 1, 1, 1050, "Extrusão");
    attachSanitary(db, k, 1, 1);
    return k;
}

DeclarationKey fullDeclarationWithEverySection(platform::Database& db, const DeclarationData& data)
{
    const DeclarationKey k = writeHeader(db, data, {10, 40, 0, "LO", 1});
    // The header already wrote these rows, so they are updated, not inserted again. The flags
    // match the AR, AGUA and RESDU rows that follow.
    db.execute("UPDATE EMPRSINVNT SET SINVNTAR = ?, SINVNTAGUA = ?, SINVNTRESDU = ?, IMONTR = ?, ISGA = ? "
               "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?",
               {kYes, kYes, kYes, "RG", 2, k.code.nmuncp, k.code.nseqnc, k.ainfrm});
    // With the first question already yes for 50 staff, the yes answers are 1, 2, 4, 10 and 13.
    db.execute("UPDATE EMPRSQUEST SET SQUEST02 = ?, SQUEST04 = ?, SQUEST10 = ?, SQUEST13 = ? "
               "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?",
               {kYes, kYes, kYes, kYes, k.code.nmuncp, k.code.nseqnc, k.ainfrm});
    db.execute("UPDATE ENTRG SET IANEXO = ?, NQUANT = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?",
               {kYes, 2, k.code.nmuncp, k.code.nseqnc, k.ainfrm});

    // Units and steps; the sanitary effluent hangs on the utilities unit.
    unit(db, k, 1, "LINHA DE EXTRUSÃO", "P");
    unit(db, k, 2, "CASA DE CALDEIRAS", "U");
    step(db, k, 1, 1, 1050, "Extrusão");
    // Painting is step 2 of unit 1 with process 1034, and steam step 1 of unit 2 with 1090; the
    // air sources below repeat exactly these numbers.
    step(db, k, 1, 2, 1034, "Pintura");
    step(db, k, 2, 1, 1090, "Geração de vapor");
    attachSanitary(db, k, 2, 1);

    // Raw materials and products with their storage, one of them a user material.
    const struct {
        int code;
        const char* kind;
        // Filled only for the user material; the others leave it empty and go by their code.
        const char* own;
        double quantity;
        int form;
        double capacity;
    } materials[] = {{12000001, "M", "", 1200.0, 22, 100.0},
                     {99990001, "M", "MASTERBATCH AZUL", 15.5, 10, 0.8},
                     {19000002, "P", "", 1100.0, 13, 20.0}};
    for (const auto& m : materials) {
        // Each entry becomes two rows, the quantity and its storage, tied by the same unit, code
        // and kind. The first gives 1200 of material 12000001 and a store of capacity 100.
        row(db, k, "MATRIPRIMAPRODT",
            {{"NUNIDD", 1}, {"CMATRIPRIMA", m.code}, {"IMATRIPRIMAPRODT", m.kind}, {"DMATRIPRIMA", m.own},
             {"QMATRIPRIMA", m.quantity}, {"CUNIDDMEDDA", 2103}});
        row(db, k, "MATRIPRIMAPRODTESTCG",
            {{"NUNIDD", 1}, {"CMATRIPRIMA", m.code}, {"IMATRIPRIMAPRODT", m.kind}, {"CESTCG", m.form},
             {"CESTCGIDENT", 1}, {"QCAPCDNOMNL", m.capacity}, {"CUNIDDMEDDA", 2103}, {"IPOSCAESTCG", ""}});
    }

    // Machines: a power-less paint booth keeps its missing units as the include writes them.
    const Values machineCommon = {{"DFONTE", ""}, {"ISITCA", ""}};
    const struct {
        int unitNumber, code, step, quantity;
        // These are QVariant so that a missing power or capacity stays missing instead of becoming
        // 0.
        QVariant power, powerUnit, capacity;
        int capacityUnit;
    } machines[] = {{1, 1060, 1, 2, 150.0, 3401, 500.0, 2401},
                    {1, 1030, 2, 1, QVariant(), QVariant(), QVariant(), 3406},
                    {2, 1002, 1, 1, QVariant(), QVariant(), 5.0, 3410}};
    for (const auto& m : machines) {
        // Codes 1030 and 1002 come back below as CFONTE of the air sources, under the same unit
        // and with NFONTEIDENT 1.
        Values v = {{"NUNIDD", m.unitNumber}, {"CFONTE", m.code}, {"NFONTEIDENT", 1}, {"QFONTE", m.quantity},
                    {"QPOTNC", m.power}, {"CUNIDDMEDDA", m.powerUnit}, {"QCAPCD", m.capacity},
                    {"CUNIDDMEDDA1", m.capacityUnit}, {"NPROCSIDENT", m.step}};
        v.insert(v.end(), machineCommon.begin(), machineCommon.end());
        row(db, k, "MAQNAEQUPM", v);
    }

    // Fuels: natural gas has no storage, diesel a tank.
    row(db, k, "COMBS",
        {{"NUNIDD", 2}, {"NCOMBS", 42}, {"NCOMBSIDENT", 1}, {"QCOMBS", 350000.0}, {"CUNIDDMEDDA", 1201},
         {"PTEORENXFR", QVariant()}, {"DCOMBS", ""}});
    row(db, k, "COMBS",
        {{"NUNIDD", 2}, {"NCOMBS", 11}, {"NCOMBSIDENT", 1}, {"QCOMBS", 20.0}, {"CUNIDDMEDDA", 2103},
         {"PTEORENXFR", 0.5}, {"DCOMBS", ""}});
    // Unit 2, fuel 11 and NCOMBSIDENT 1 repeat the diesel row above, which makes this tank the
    // diesel's.
    row(db, k, "COMBSESTCG",
        {{"NUNIDD", 2}, {"NCOMBS", 11}, {"NCOMBSIDENT", 1}, {"CESTCG", 1}, {"CESTCGIDENT", 1},
         {"QCAPCDNOMNL", 15.0}, {"CUNIDDMEDDA", 1201}, {"IPOSCAESTCG", "A"}});

    // The boiler's chimney, its sampled pollutant and that pollutant's monitoring.
    row(db, k, "ARCHAMN",
        {{"NCHAMNIDENT", 1}, {"QUTMN", 7465010}, {"QUTME", 290010}, {"QALTTD", 680}, {"QALTRA", 25},
         {"QDIAMT", 0.8}, {"QTEMPR", 180}, {"QVAZAO", 12000}});
    row(db, k, "ARCHAMNPOLNT", {{"NCHAMNIDENT", 1}, {"NPOLNT", 503}, {"QEMISS", 1.25}, {"CUNIDDMEDDA", 2412}});
    // Monitoring of a chimney has unit 0 and the chimney's number in NMONTR; the row after it
    // names pollutant 503, the one sampled just above.
    row(db, k, "EMPRSMONTR", {{"NUNIDD", 0}, {"IMONTR", "AR"}, {"NMONTR", 1}, {"NMONTRIDENT", 0}});
    row(db, k, "EMPRSMONTRPOLNT",
        {{"NUNIDD", 0}, {"IMONTR", "AR"}, {"NMONTR", 1}, {"NMONTRIDENT", 0}, {"NPOLNT", 503}, {"NPERDC", 9}});

    // Air sources: the boilers through the chimney, the paint booth without one.
    const Values paint = {{"NUNIDD", 1}, {"NPROCSIDENT", 2}, {"NPROCS", 1034}};
    const Values boiler = {{"NUNIDD", 2}, {"NPROCSIDENT", 1}, {"NPROCS", 1090}};
    // Takes the base by value and returns it with the further columns added, so the shared keys
    // stay as they are and results can be extended again, as booth is.
    auto with = [](Values base, const Values& more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    row(db, k, "AR", paint);
    row(db, k, "AR", boiler);
    // Chimney 999 says that the booth has none, while the boiler's 1 is the ARCHAMN row written
    // above.
    row(db, k, "ARFONTE",
        with(paint, {{"CFONTE", 1030}, {"NFONTEIDENT", 1}, {"QHORADIA", 8}, {"QDIAANO", 250}, {"NCHAMNIDENT", 999}}));
    row(db, k, "ARFONTE",
        with(boiler, {{"CFONTE", 1002}, {"NFONTEIDENT", 1}, {"QHORADIA", 24}, {"QDIAANO", 300}, {"NCHAMNIDENT", 1}}));
    // The step's key plus the machine's, which ties the material, pollutant and ARECP rows to this
    // one source.
    const Values booth = with(paint, {{"CFONTE", 1030}, {"NFONTEIDENT", 1}});
    row(db, k, "ARFONTEMATRIPRIMA",
        with(booth, {{"CMATRIPRIMA", 13000001}, {"QMATRIPRIMA", 45.5}, {"CUNIDDMEDDA", 2101}, {"DMATRIPRIMA", QVariant()}}));
    row(db, k, "ARPOLNT",
        with(booth, {{"NPOLNT", 506}, {"QCONCN", 85.5}, {"CUNIDDMEDDA", 9107}, {"IFORMAOBTNC", 2},
                     {"QEMISSPOTNC", 0.35}, {"CUNIDDMEDDA1", 2412}, {"IFORMAOBTNC1", 2}}));
    row(db, k, "ARECP",
        with(booth, {{"NECP", 17}, {"NSEQNCECP", 1}, {"QECP", 1.0}, {"SREPTCECP", ""}}));

    // A cooling effluent into a river, with a pollutant, a treatment chain and monitoring.
    const Values cooling = {{"NUNIDD", 1}, {"NPROCSIDENT", 1}, {"NPROCS", 100202}};
    row(db, k, "AGUA",
        with(cooling, {{"DDESPJ", QVariant()}, {"QVAZAO", 12.5}, {"IMETDOVAZAO", "L"}, {"NPERDCLANCMDIA", 2030},
                       {"QDESCT", 6.0}, {"QDESCTHORA", 1.5}, {"NDISPSFINAL", 831},
                       {"DDISPSFINALCOMPM", "RIBEIRÃO DAS ANHUMAS"}, {"QQ710", 0.0}, {"QEXPNTQ710", 0},
                       {"QVAZAORECRC", 0.4}, {"QVAZAOLANCM", 12.5}}));
    // The same three values as cooling in another column order; insert names its columns, so the
    // order makes no difference to the row.
    const Values coolingRow = {{"NUNIDD", 1}, {"NPROCS", 100202}, {"NPROCSIDENT", 1}};
    // The figures depend on one another and on the flow of 12.5: 350 down to 40 is 88.57 percent
    // removed, 350 x 12.5 / 1000 is the load 4.375, and 40 x 12.5 / 1000 leaves 0.5.
    row(db, k, "AGUAPOLNT",
        with(coolingRow, {{"NPOLNT", 106}, {"DPOLNT", QVariant()}, {"IFORMAOBTNC", "C"}, {"QCONCNBRUTA", 350.0},
                          {"ISINALCONCNBRUTA", "+"}, {"QEXPNTCONCNBRUTA", 0}, {"CUNIDDMEDDA", 9101},
                          {"QCONCNFINAL", 40.0}, {"ISINALCONCNFINAL", "+"}, {"QEXPNTCONCNFINAL", 0},
                          {"CUNIDDMEDDA1", 9101}, {"PEFICNTRATM", 88.57}, {"QCARGABRUTA", 4.375},
                          {"ISINALCARGABRUTA", "+"}, {"QEXPNTCARGABRUTA", 0}, {"QCARGAFINAL", 0.5},
                          {"ISINALCARGAFINAL", "+"}, {"QEXPNTCARGAFINAL", 0}}));
    // NSEQNCTRATM sets the place in the chain: treatment 20 first, then 28.
    row(db, k, "AGUATRATM",
        with(coolingRow, {{"NTRATM", 20}, {"DTRATM", QVariant()}, {"NSEQNCTRATM", 1}, {"SREPTCTRATM", QVariant()}}));
    row(db, k, "AGUATRATM",
        with(coolingRow, {{"NTRATM", 28}, {"DTRATM", QVariant()}, {"NSEQNCTRATM", 2}, {"SREPTCTRATM", "R"}}));
    // For an effluent NMONTR holds the process and NMONTRIDENT the step, unlike the chimney's
    // monitoring above.
    row(db, k, "EMPRSMONTR", {{"NUNIDD", 1}, {"IMONTR", "AG"}, {"NMONTR", 100202}, {"NMONTRIDENT", 1}});
    row(db, k, "EMPRSMONTRPOLNT",
        {{"NUNIDD", 1}, {"IMONTR", "AG"}, {"NMONTR", 100202}, {"NMONTRIDENT", 1}, {"NPOLNT", 106}, {"NPERDC", 5}});

    // Wastes: plastics scrap stored inside and recycled in the state, used
    // oil stored inside and re-refined in another state.
    const Values plastics = {{"NUNIDD", 1}, {"CRESDU", "A007"}, {"NRESDUIDENT", 1}};
    const Values oil = {{"NUNIDD", 2}, {"CRESDU", "F130"}, {"NRESDUIDENT", 1}};
    // CESTDOFISCO is two characters wide, so "S " and "L " keep their trailing space.
    row(db, k, "RESDU",
        with(plastics, {{"QRESDU", 12.5}, {"ICLASSRESDU", 2}, {"CESTDOFISCO", "S "}, {"CUNIDDMEDDA", 2103},
                        {"CIO", "I"}, {"KRESDUORIGN", "Aparas e refugos da extrusão"}, {"KCOMPS", "Polietileno"},
                        {"KMETDO", "Pesagem"}, {"KASPCT", "Sólido, sem odor"}}));
    row(db, k, "RESDU",
        with(oil, {{"QRESDU", 0.8}, {"ICLASSRESDU", 1}, {"CESTDOFISCO", "L "}, {"CUNIDDMEDDA", 2103},
                   {"CIO", QVariant()}}));
    // The whole 12.5 is stored here and the whole 12.5 goes out again below; the oil does the same
    // with its 0.8.
    row(db, k, "RESDUDESTN",
        with(plastics, {{"CDESTNRESDU", "S04"}, {"QUTMN", 7465020}, {"QUTME", 290020}, {"QRESDU", 12.5},
                        {"CUNIDDMEDDA", 2103}}));
    row(db, k, "RESDUDESTN",
        with(oil, {{"CDESTNRESDU", "S05"}, {"QUTMN", 7465030}, {"QUTME", 290030}, {"QRESDU", 0.8},
                   {"CUNIDDMEDDA", 2103}}));
    row(db, k, "RESDUDESTNFORA",
        with(plastics, {{"CDESTNRESDU", "R02"}, {"QRESDU", 12.5}, {"CUNIDDMEDDA", 2103}, {"QUTMN", 7466000},
                        {"QUTME", 291000}, {"DRAZAOSOCIL", "RECICLADORA EXEMPLO LTDA"}, {"DLOGRD", "RUA DO COMÉRCIO"},
                        {"NLOGRD", "250"}, {"NMUNCPRESDU", 258}, {"DMUNCPRESDU", QVariant()}, {"CCEP", 13060000},
                        {"CCNPJ", qint64(11444777000161)}, {"IDOCMN", 2}, {"NDOCMN", 12345678},
                        {"ISITCA", QVariant()}}));
    // Outside the state the municipality's name is written out, where the recycler above has only
    // its number 258. The zero coordinates, empty street number and missing CNPJ give readers of
    // this table their sparse case.
    row(db, k, "RESDUDESTNFORA",
        with(oil, {{"CDESTNRESDU", "R03"}, {"QRESDU", 0.8}, {"CUNIDDMEDDA", 2103}, {"QUTMN", 0}, {"QUTME", 0},
                   {"DRAZAOSOCIL", "RERREFINADORA EXEMPLO S.A."}, {"DLOGRD", "AVENIDA DOS TRABALHADORES"},
                   {"NLOGRD", ""}, {"NMUNCPRESDU", 13}, {"DMUNCPRESDU", "UBERLÂNDIA"}, {"CCEP", 38400000},
                   {"CCNPJ", QVariant()}, {"IDOCMN", 2}, {"NDOCMN", 7654321}, {"ISITCA", QVariant()}}));

    // Water balance: 30 m3/d taken in and used; 15.3 discharged, 14.7 lost.
    const struct {
        int code;
        // The sums must keep agreeing: 5 + 5 + 20 is 30 in, 3.5 + 26.5 is 30 used, and 14.7 + 2.8
        // + 12.5 is 30 out. The 2.8 is the sanitary flow of 50 staff and the 12.5 the cooling
        // effluent, so a change to either has to be carried here.
        double mean;
    } balance[] = {{1, 5.0}, {2, 5.0}, {5, 20.0}, {31, 3.5}, {32, 26.5}, {52, 14.7}, {61, 2.8}, {62, 12.5}};
    for (const auto& b : balance)
        row(db, k, "AGUABALNCHIDRC",
            {{"NRECRSHIDRC", b.code}, {"QCONSMMEDIA", b.mean}, {"QCONSMMAXMA", QVariant()},
             {"QCONSMMINMA", QVariant()}, {"DEPOCAMAXMA", "__/__"}, {"DEPOCAMINMA", "__/__"}});
    // Code 2 ties the river's name to the second line of the balance.
    row(db, k, "AGUABALNCCOMPM", {{"NRECRSHIDRC", 2}, {"DHIDRCCOMPM", "RIO ATIBAIA"}, {"NCLASS", 0}});

    // A grant point of each kind the balance and the river discharge call for.
    const struct {
        const char* kind;
        // Only the "SUB" point has levels and a depth, and it alone lacks a grant number and
        // validity, so both present and missing values occur.
        QVariant grant, validity, flow, dynamic, stat, depth;
    } grants[] = {{"SUP", 1234567, QDate(2028, 12, 31), 10, QVariant(), QVariant(), QVariant()},
                  {"SUB", QVariant(), QVariant(), 2, 35, 20, 120},
                  {"EFL", 7654321, QDate(2027, 6, 30), 1, QVariant(), QVariant(), QVariant()}};
    for (const auto& g : grants)
        row(db, k, "AGUAOUTRG",
            {{"IOUTRG", g.kind}, {"NLOCAL", 1}, {"NOUTRG", g.grant}, {"AOUTRGVALDD", g.validity}, {"QVAZAO", g.flow},
             {"QUTMN", 7465100}, {"QUTME", 290100}, {"QALTTD", 650}, {"QNIVELAGUADINMC", g.dynamic},
             {"QNIVELAGUAESTTC", g.stat}, {"QPROFN", g.depth}, {"ISITCA", QVariant()}});

    // This table is given no AINFRM, so the row goes in through insert() and not row().
    insert(db, "SUGESTOES",
           {{"NMUNCP", k.code.nmuncp}, {"NSEQNC", k.code.nseqnc}, {"DRAZAOSOCIL", data.name},
            {"SUGESTAO", "Incluir campo para o número da licença anterior."}, {"COD", 0}});
    return k;
}

// Sets just the key and the company's name in the context; mode, objective and the like are left
// to the test. An empty name means the default of DeclarationData and is not looked up in the
// database, so a declaration written under another name needs that name passed.
void openDeclaration(core::Context& ctx, const DeclarationKey& key, const QString& name)
{
    core::setOpenDeclarationKey(ctx, key);
    ctx.gRazaoSocial = name.isEmpty() ? DeclarationData().name : name;
}

}  // namespace testing_support
