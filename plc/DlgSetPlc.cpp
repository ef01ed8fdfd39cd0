/*
 * Lets the user choose the panel model, the PLC vendor and model, and the serial link settings,
 * with the lists filled from the given data files. The constructor fills the lists, then selects
 * the given vendor, which refills the model list and loads a model's link defaults, and then
 * selects the given model and panel model. Vendor and model list positions are passed to the
 * catalogue as ids. Edits go to the working copy m_link, and only OK writes that copy into the
 * caller's record.
 */
#include "plc/DlgSetPlc.h"

#include "plc/CPlcManager.h"
#include "project/DataFiles.h"
#include "settings/ProcessValues.h"
#include "ui_DlgSetPlc.h"

DlgSetPlc::DlgSetPlc(QWidget* parent, const DataFiles& data, bool isNew, CLedLinkSettings* link,
                     const QString& hardType, int plcType, int plcModel)
    : QDialog(parent), ui(new Ui::DlgSetPlc), m_bNew(isNew), m_data(data), m_pLink(link),
      m_link(*link), m_strHardType(hardType), m_nPlcType(plcType), m_nPlcModel(plcModel)
{
    ui->setupUi(this);
    setWindowTitle(m_bNew ? tr("新建工程") : tr("编辑工程"));
    fillVendors();
    fillPanelModels();

    // The vendor slot ignores signals until this flag is set, so the signals raised while the
    // lists fill load no defaults.
    m_bReady = true;
    ui->mPlcType->setCurrentIndex(m_nPlcType);
    // Called directly because setCurrentIndex emits nothing when the index is already the one
    // filling left selected, for example vendor 0.
    on_mPlcType_currentIndexChanged(m_nPlcType);
    // The model slots replace m_link, first copied from the caller, with the selected model's
    // catalogue defaults.
    ui->mPlcModel->setCurrentIndex(m_nPlcModel);

    int hard = ui->mHardType->findText(m_strHardType, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // When the given name is not listed, a fixed default name is tried; if that is missing too,
    // hard stays -1 and no panel model is selected.
    if (hard < 0)
        hard = ui->mHardType->findText(QStringLiteral("KAVIO-FX"), Qt::MatchExactly);
    ui->mHardType->setCurrentIndex(hard);
}

DlgSetPlc::~DlgSetPlc() = default;

void DlgSetPlc::fillVendors()
{
    // The list is built by id: a position chosen here is looked up as an id.
    const CPlcManager& catalog = m_data.catalogue;
    for (int id = 0; id < catalog.vendorCount(); ++id) {
        if (const CPlcVendor* vendor = catalog.findVendor(quint32(id)))
            ui->mPlcType->addItem(vendor->nameFor(languageIndex()));
    }
}

void DlgSetPlc::fillPanelModels()
{
    const CLedManager& panels = m_data.models;
    for (int i = 0; i < panels.count(); ++i)
        ui->mHardType->addItem(panels.model(i)->name);
}

void DlgSetPlc::on_mPlcType_currentIndexChanged(int index)
{
    if (!m_bReady || index < 0)
        return;
    const CPlcVendor* vendor = m_data.catalogue.findVendor(quint32(index));
    if (!vendor)
        return;
    ui->mPlcModel->clear();
    for (int i = 0; i < vendor->modelCount(); ++i)
        ui->mPlcModel->addItem(vendor->modelAt(i)->nameFor(languageIndex()));
    ui->mPlcModel->setCurrentIndex(0);
    on_mPlcModel_currentIndexChanged(0);
}

void DlgSetPlc::on_mPlcModel_currentIndexChanged(int index)
{
    const int vendor = ui->mPlcType->currentIndex();
    if (vendor < 0 || index < 0)
        return;
    const CPlcModel* model = m_data.catalogue.findModel(quint32(vendor), quint32(index));
    if (!model)
        return;
    // Choosing another model discards the link edits made for the previous one.
    m_link = model->linkDefaults();
    selectLinkLists(m_link);
}

void DlgSetPlc::selectLinkLists(const CLedLinkSettings& link)
{
    // A position the list lacks (8 for a missing DefaultBaud) selects nothing.
    auto select = [](QComboBox* list, quint32 index) {
        // A -1 stored from an empty selection, which becomes 0xFFFFFFFF, also falls outside and
        // selects nothing.
        list->setCurrentIndex(index < quint32(list->count()) ? int(index) : -1);
    };
    select(ui->mPlcBaud, link.baudIndex);
    select(ui->mPlcDataBit, link.dataBitsIndex);
    select(ui->mPlcStopBit, link.stopBitsIndex);
    select(ui->mPlcVerifyBit, link.parityIndex);
    select(ui->mPlcRSType, link.comTypeIndex);
}

void DlgSetPlc::on_mHardType_currentIndexChanged(int)
{
    // The panel model choice takes effect on OK.
}

void DlgSetPlc::on_btnOK_clicked()
{
    m_strHardType = ui->mHardType->currentText();
    m_nHardType = ui->mHardType->currentIndex();
    m_nPlcType = ui->mPlcType->currentIndex();
    m_nPlcModel = ui->mPlcModel->currentIndex();
    // A list with no selection stores its -1 as 0xFFFFFFFF.
    m_link.baudIndex = quint32(ui->mPlcBaud->currentIndex());
    m_link.dataBitsIndex = quint32(ui->mPlcDataBit->currentIndex());
    m_link.stopBitsIndex = quint32(ui->mPlcStopBit->currentIndex());
    m_link.parityIndex = quint32(ui->mPlcVerifyBit->currentIndex());
    m_link.comTypeIndex = quint32(ui->mPlcRSType->currentIndex());
    *m_pLink = m_link;
    accept();
}

void DlgSetPlc::on_btnDefault_clicked()
{
    // Puts the chosen model's catalogue defaults back into the five lists.
    const int vendor = ui->mPlcType->currentIndex();
    const int model = ui->mPlcModel->currentIndex();
    if (vendor < 0 || model < 0)
        return;
    if (const CPlcModel* plc = m_data.catalogue.findModel(quint32(vendor), quint32(model))) {
        m_link = plc->linkDefaults();
        selectLinkLists(m_link);
    }
}

void DlgSetPlc::on_btnClose_clicked()
{
    reject();
}
