/*
 * Converts the editor's values between the declaration line and its controls on four tabs. The
 * constructor reads every code section into m_codes and fills the combo boxes. The first real
 * showing either loads defaults or loads the current line, then snapshots the loaded controls in
 * m_shownValues. On "&Aceptar", checkEntries runs first. Then save opens an insert or an edit on
 * the table, and copyToLine writes only the controls that differ from that snapshot, returning the
 * first Stop its rules meet. A CancelUnposted guard undoes any line left unposted. The refusal is
 * then shown by refuse, once the table is back as it was.
 */
#include "ui/editor/UnitDatosTarvinel.h"

#include "checks/Observations.h"
#include "codes/CodeLookup.h"
#include "codes/CodeTableFile.h"
#include "model/RecordTable.h"
#include "model/ServiceRules.h"
#include "platform/ActionGuard.h"
#include "platform/Boxes.h"
#include "ui/RecordTableModel.h"
#include "ui/editor/AfpPage.h"
#include "ui/editor/CcafPage.h"
#include "ui/editor/DatosTarvinelFields.h"
#include "ui/editor/PageControl.h"
#include "ui/editor/TrabajadorPage.h"
#include "ui/editor/VoluntarioPage.h"
#include "ui/widgets/CodeComboBox.h"
#include "ui/widgets/CurrencyEdit.h"
#include "ui/widgets/DialogKit.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/PictureEdit.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/UpperCaseEdit.h"
#include "ui/widgets/WindowPlacement.h"
#include "util/AppError.h"
#include "util/Cp1252.h"
#include "util/ProgramInfo.h"
#include "util/TextUtils.h"

#include <QPushButton>
#include <QShowEvent>

#include <cmath>

namespace {

const char *const kMovVolunBuiltIn = "10 Cese Cotiza. Afiliado Voluntario";

// Each byte becomes exactly one character, so the screen text is as long as the stored bytes.
QString toScreen(QByteArrayView bytes)
{
    return cp1252::toUnicode(bytes);
}

// Characters outside Windows-1252 become '?', so converting a control's text back to bytes cannot
// fail.
QByteArray bytes(const QString &text)
{
    return cp1252::fromUnicode(text);
}

// The code of a combo box's text, cut to the width of its table.
std::optional<double> codeIn(const CodeComboBox *box, CodeTable table)
{
    // An empty result is how setCode in copyToLine tells a box that holds no code, which refuses
    // the save for most boxes.
    return codelookup::codeOf(box->currentBytes(), codesections::width(table));
}

// Cancels the table's pending line when it goes out of scope unposted, so that nothing of a refused
// save stays: an inserted line is dropped, an edited one gets its old values back.
class CancelUnposted {
public:
    explicit CancelUnposted(RecordTable &table) : m_table(table) {}
    CancelUnposted(const CancelUnposted &) = delete;
    CancelUnposted &operator=(const CancelUnposted &) = delete;
    // Runs on every way out of save's inner block, including an AppError thrown by copyToLine, so
    // a failed conversion also leaves the table as it was.
    ~CancelUnposted()
    {
        if (m_table.isPending())
            m_table.cancel();
    }

private:
    RecordTable &m_table;
};

} // namespace

TFrmDatosTarvinel::TFrmDatosTarvinel(RecordTable &table, bool ModoAgregar, QWidget *parent, QDate today)
    : QDialog(parent, dialogkit::windowFlags()), m_table(table), m_ModoAgregar(ModoAgregar), m_today(today)
{
    // Must come before setupUi: the controls measure their widths in the program's font, which
    // setUp gives the window.
    dialogkit::setUp(*this, "FrmDatosTarvinel", QStringLiteral("Modificar Datos"));
    m_ui.setupUi(this);
    // These fields are shown and stored generically through datosbindings; the fields with special
    // rules are handled by hand in loadFromLine and copyToLine.
    m_bindings = datosbindings::plainBindings(m_ui);

    // Every handler goes through guardedAction, so an AppError it throws is caught at that
    // boundary rather than leaving the slot.
    connect(m_ui.PageControl1, &PageControl::currentChanged, this,
            guardedAction(this, &TFrmDatosTarvinel::PageControl1Change));
    connect(m_ui.BitBtn1, &QPushButton::clicked, this, guardedAction(this, &TFrmDatosTarvinel::BitBtn1Click));
    connect(m_ui.BitBtn2, &QPushButton::clicked, this, guardedAction(this, &TFrmDatosTarvinel::BitBtn2Click));

    // The designed size, grown with the font's resolution and to whatever the controls need.
    const qreal scale = logicalDpiY() / 96.0;
    // At 144 dpi the scale is 1.5, giving 816 by 758 (757.5 rounded). expandedTo then takes the
    // larger of that and the layout's minimum in each dimension.
    resize(QSize(qRound(544 * scale), qRound(505 * scale)).expandedTo(minimumSizeHint()));

    // Runs in the constructor, so the code lists are in place before the dialog is first shown.
    FormCreate();
}

TFrmDatosTarvinel::~TFrmDatosTarvinel() = default;

void TFrmDatosTarvinel::FormCreate()
{
    m_ui.PageControl1->setCurrentIndex(DatosTarvinelUi::TabTrabajador);

    const QString path = programinfo::codeTableFilePath();
    // Filled by section position i and read back by codes() through std::size_t(table), so a
    // CodeTable value must equal its section's position.
    for (int i = 0; i < codesections::kCount; ++i)
        m_codes[std::size_t(i)] = readSection(path, QByteArrayView(codesections::at(i).name));
    // Runs only after every section is read, because entriesOf reads m_codes.
    for (const datosbindings::CodeBinding &code : datosbindings::codeBindings(m_ui))
        code.box->setEntries(entriesOf(code.box, code.table));

    // Marks every tab, then PageControl1Change clears the mark on the current one; the same call
    // runs on each tab change.
    for (int i = 0; i < m_ui.PageControl1->count(); ++i)
        m_ui.PageControl1->setTabHighlighted(i, true);
    PageControl1Change();
}

void TFrmDatosTarvinel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres on every showing, but FormShow runs only once.
    centreOnMainWindow(*this);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // they must not reload the controls over the clerk's edits.
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        guarded(this, [this] { FormShow(); });
    }
}

void TFrmDatosTarvinel::FormShow()
{
    // The period is taken when the editor is shown, not when it is made, so period() reflects the
    // last showing.
    m_period = entryconversions::periodOf(m_today.isValid() ? m_today : QDate::currentDate());
    if (m_ModoAgregar)
        loadDefaults();
    else
        loadFromLine();
    // Set before markObservations, so the focus on an observed field, when there is one, wins.
    m_ui.trabajador->EdRut->setFocus(Qt::OtherFocusReason);
    // In add mode there is no stored line to mark, so observations are ignored.
    if (m_observations && !m_ModoAgregar)
        markObservations();
}

void TFrmDatosTarvinel::showObservations(const Observations &observations, int position)
{
    // Only a pointer is kept: the Observations must outlive the editor's showing.
    m_observations = &observations;
    m_position = position;
}

void TFrmDatosTarvinel::markObservations()
{
    // The row is the table's current row, which is the line loadFromLine showed.
    const int row = m_table.currentRow();
    for (int tab = 0; tab < datosfields::kTabCount; ++tab) {
        for (const datosfields::Field &f : datosfields::tab(tab)) {
            const int position = RecordTable::fieldIndex(f.field);
            auto *control = m_ui.control<QWidget>(f.control);
            if (m_observations->contains(row, position)) {
                control->setToolTip(m_observations->reason(row, position));
                QPalette tinted = control->palette();
                // Base, Button and Window are all tinted so the tint shows on edit boxes, combo
                // boxes and radio groups alike; setAutoFillBackground makes Window actually get
                // painted.
                for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
                    tinted.setColor(role, RecordTableModel::observationTint());
                control->setPalette(tinted);
                control->setAutoFillBackground(true);
            }
            // Compared by catalogue position, as given to showObservations.
            if (position == m_position) {
                m_ui.PageControl1->setCurrentIndex(tab);
                control->setFocus(Qt::OtherFocusReason);
            }
        }
    }
}

void TFrmDatosTarvinel::PageControl1Change()
{
    // Every tab except the current one is highlighted.
    for (int i = 0; i < m_ui.PageControl1->count(); ++i)
        m_ui.PageControl1->setTabHighlighted(i, i != m_ui.PageControl1->currentIndex());
}

void TFrmDatosTarvinel::loadDefaults()
{
    m_ui.trabajador->RGpSexo->setItemIndex(0);
    codeBox("CBxTipoPago")->setCurrentIndex(0);
    // The start of the period defaults to the current period; the end is left empty.
    m_ui.trabajador->EdPerDesde->setValue(toScreen(entryconversions::periodValue(m_period)));
    m_ui.trabajador->EdPerHasta->setValue(QString());
    codeBox("CBxTTrabajador")->setCurrentIndex(0);
    codeBox("CBxMovPersonal")->setCurrentIndex(0);
    codeBox("CBxTramoFam")->setCurrentIndex(3);
    // The three dependant counts start at zero.
    for (UpperCaseEdit *count :
         {textBox("EdCargasSimples"), textBox("EdCargasMater"), textBox("EdCargasInva")})
        count->setText(QStringLiteral("0"));
    codeBox("CBxAfp")->setCurrentIndex(0);
    codeBox("CBxCodCajaReg")->setCurrentIndex(0);
    codeBox("CBxCodCajaDesa")->setCurrentIndex(0);
    codeBox("CBxIsapre")->setCurrentIndex(5);
    m_ui.voluntario->RGpMonedaPlan->setItemIndex(0);
    codeBox("CBxCodigoCcaf")->setCurrentIndex(5);
    codeBox("CBxMutual")->setCurrentIndex(3);
    codeBox("CBxApvi")->setCurrentIndex(0);
}

CodeComboBox *TFrmDatosTarvinel::codeBox(const char *name) const
{
    return m_ui.control<CodeComboBox>(name);
}

UpperCaseEdit *TFrmDatosTarvinel::textBox(const char *name) const
{
    return m_ui.control<UpperCaseEdit>(name);
}

FieldRef TFrmDatosTarvinel::field(const char *name)
{
    return m_table.fieldByName(QByteArrayView(name));
}

void TFrmDatosTarvinel::showCode(CodeComboBox *box, CodeTable table, const char *name)
{
    QByteArray entry;
    try {
        // The family bracket is searched as text in its raw table. The other boxes are searched in
        // their own entry lists, which for CBxMovVolun include the built-in entry.
        if (table == CodeTable::TramoFamiliar)
            BuscaCodigoTexto(codes(table), codesections::width(table), field(name).asText(), entry);
        else
            BuscaCodigo(entriesOf(box, table), codesections::width(table), field(name).asText(), entry);
    } catch (const AppError &) {
        entry.clear(); // an unreadable code, stored or in the table, shows no entry
    }
    // The entry must match a list item exactly, case included. When it does not, the box has no
    // selection and shows the entry as free text; an empty entry leaves the box blank.
    const int index =
        entry.isEmpty() ? -1 : box->findText(toScreen(entry), Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(toScreen(entry));
}

QList<QByteArray> TFrmDatosTarvinel::entriesOf(const CodeComboBox *box, CodeTable table) const
{
    // Compares pointers, so only that one box gets the built-in entry ahead of its table. Its
    // indices are therefore one higher than the table's.
    if (box != codeBox("CBxMovVolun"))
        return codes(table);
    return QList<QByteArray>{QByteArray(kMovVolunBuiltIn)} + codes(table);
}

void TFrmDatosTarvinel::loadFromLine()
{
    const auto text = [this](const char *name) { return toScreen(field(name).asText()); };

    // The generic bindings go first, then the codes, then the fields with special rules below.
    for (const datosbindings::Binding &binding : std::as_const(m_bindings))
        datosbindings::show(binding, field(binding.field));
    for (const datosbindings::CodeBinding &code : datosbindings::codeBindings(m_ui))
        showCode(code.box, code.table, code.field);

    m_ui.trabajador->EdRut->setValue(text("rut"));
    m_ui.voluntario->PFRutAfiVol->setValue(text("rut_afi_volun"));
    m_ui.ccaf->EdRutPagSub->setValue(text("rut_pag_subs"));
    m_ui.trabajador->EdPerDesde->setValue(text("remu_desde"));
    // A single blank is an open period: the box keeps its empty mask.
    if (field("remu_hasta").asText() != " ")
        m_ui.trabajador->EdPerHasta->setValue(text("remu_hasta"));
    textBox("EdCargasSimples")->setStoredText(text("num_car_sim"));
    textBox("EdCargasMater")->setStoredText(text("num_car_mat"));
    textBox("EdCargasInva")->setStoredText(text("num_car_inv"));

    // Anything other than "F", a blank included, shows as the second choice.
    m_ui.trabajador->RGpSexo->setItemIndex(field("sexo").asText() == "F" ? 0 : 1);
    m_ui.trabajador->RGNacionalidad->setItemIndex(field("nacion").asText() == "1" ? 1 : 0);
    // The old public regime is written IPS by this program and INP by the service's own tables.
    m_storedRegimen = field("reg_previ").asText();
    const bool publico = m_storedRegimen == "IPS" || m_storedRegimen == "INP";
    // AFP selects the first choice and IPS or INP the second; any other value, a blank included,
    // selects the third.
    m_ui.trabajador->RGpRegPrevi->setItemIndex(m_storedRegimen == "AFP" ? 0 : publico ? 1 : 2);
    m_ui.trabajador->RGSubsiTrabajador->setItemIndex(field("sub_trab_jov").asText() == "S" ? 0 : 1);
    m_ui.afp->RGFormaPagoAPVI->setItemIndex(field("forma_pago_apvi").asText() == "2" ? 1 : 0);
    m_ui.afp->RGFormaPAgoAPVC->setItemIndex(field("forma_pago_apvc").asText() == "2" ? 1 : 0);
    try {
        // A stored 1 selects the first choice and any other number the second. A value that is not
        // a number selects nothing, which copyToLine writes as 2 if the group is then changed.
        m_ui.voluntario->RGpMonedaPlan->setItemIndex(field("moneda_plan").asNumber() == 1 ? 0 : 1);
    } catch (const AppError &) {
        m_ui.voluntario->RGpMonedaPlan->setItemIndex(-1);
    }

    // A fraction of a UF must show; a negative one too, so any fraction counts.
    try {
        const double pactada = field("cot_pactada").asNumber();
        // For example, 1.5 truncates to 1 and -0.25 to -0, so both differ and show two decimals,
        // while 3.0 stays a whole number.
        if (pactada != std::trunc(pactada))
            m_ui.control<CurrencyEdit>("CuEdCotPactada")->setDisplayFormat(formfields::twoDecimalsFormat());
    } catch (const AppError &) {
        // Not a number: the box shows 0, as a whole number.
    }
    // Taken last, after every control is set; taken earlier, the values set afterwards would count
    // as the clerk's changes and be written back.
    m_shownValues.take(*this);
}

bool TFrmDatosTarvinel::checkEntries()
{
    const auto fail = [this](const QString &message, QWidget *focus) {
        // Every check here concerns the first tab, so every failure switches to it.
        refuse(Stop{DatosTarvinelUi::TabTrabajador, message, focus});
        return false;
    };
    if (m_ui.trabajador->EdRut->value().isEmpty())
        return fail(QStringLiteral("Debe ingresar el rut del empleado"), m_ui.trabajador->EdRut);
    if (textBox("EdDV")->text().isEmpty())
        return fail(QStringLiteral("Debe ingresar el digito verificador del Rut"), textBox("EdDV"));
    // The digits and the check digit are joined into one byte string for ValidaRut.
    if (!ValidaRut(bytes(m_ui.trabajador->EdRut->value() + textBox("EdDV")->text())))
        return fail(QStringLiteral("El Digito verificador no corresponde al Rut"), textBox("EdDV"));
    if (textBox("EdApepat")->text().isEmpty())
        return fail(QStringLiteral("Ingrese el apellido paterno"), textBox("EdApepat"));
    if (textBox("EdApeMat")->text().isEmpty())
        return fail(QStringLiteral("Ingrese el apellido materno"), textBox("EdApeMat"));
    if (textBox("EdNombres")->text().isEmpty())
        return fail(QStringLiteral("Ingrese el nombre del empleado"), textBox("EdNombres"));
    // The highest count the service rules allow, cut to qint32 for both the comparison and the
    // message.
    const auto mostDependants = qint32(servicerules::highest("num_car_sim", RuleKind::Count));
    if (entryconversions::exceeds(bytes(textBox("EdCargasSimples")->text()), mostDependants))
        return fail(QStringLiteral("El número de cargas simples no puede ser mayor a %1").arg(mostDependants),
                    textBox("EdCargasSimples"));
    return true;
}

void TFrmDatosTarvinel::refuse(const Stop &stop)
{
    // A tab of -1, as in montoEnBlanco, leaves the current tab showing.
    if (stop.tab >= 0)
        m_ui.PageControl1->setCurrentIndex(stop.tab);
    boxes::note(this, stop.message);
    if (stop.focus)
        stop.focus->setFocus(Qt::OtherFocusReason);
}

std::optional<TFrmDatosTarvinel::Stop> TFrmDatosTarvinel::copyToLine()
{
    // A control the clerk left as it was shown writes nothing: the field keeps its stored bytes.
    // Its value is still read and checked, so every stop is met as before.
    const auto setText = [this](const QWidget *control, const char *name, const QByteArray &value) {
        if (m_shownValues.changed(control))
            field(name).setText(value);
    };
    const auto setNumber = [this](const QWidget *control, const char *name, double value) {
        if (m_shownValues.changed(control))
            field(name).setNumber(value);
    };
    // Stores the code of a box; false when its text holds none.
    const auto setCode = [&setNumber](const char *name, const CodeComboBox *box, CodeTable table) {
        const std::optional<double> code = codeIn(box, table);
        if (code)
            setNumber(box, name, *code);
        return code.has_value();
    };
    const auto choice = [](const RadioGroup *group, int index, const char *chosen, const char *other) {
        // Any index other than `index`, including -1 when nothing is chosen, writes `other`; for
        // example, an unchosen sex group writes "M".
        return QByteArray(group->itemIndex() == index ? chosen : other);
    };
    // Only the slash is removed; the digits are stored as they appear in the box.
    const auto period = [](const PictureEdit *box) { return QuitaCaracter(bytes(box->value()), "/"); };
    const auto count = [this, &setNumber](const char *control, const char *name) {
        // A count that is not a number ends the save with the conversion's error.
        const UpperCaseEdit *box = textBox(control);
        // The count is converted even when unchanged, so a bad count refuses the save through the
        // thrown error that save's guard handles.
        setNumber(box, name, entryconversions::countValue(bytes(box->text())));
    };
    const auto onTrabajador = [](const char16_t *message, QWidget *focus) {
        return Stop{DatosTarvinelUi::TabTrabajador, QString::fromUtf16(message), focus};
    };
    // Stays on the current tab and focuses nothing, so the clerk is not taken to the empty box.
    const Stop montoEnBlanco{-1, QStringLiteral("No debe haber un monto en blanco"), nullptr};

    // Bindings go first; none of them can stop the save.
    for (const datosbindings::Binding &binding : std::as_const(m_bindings)) {
        if (m_shownValues.changed(datosbindings::widget(binding)))
            datosbindings::store(binding, field(binding.field));
    }

    // The rest in the order of their rules, so that the first stop met is the one shown.
    setText(m_ui.trabajador->EdRut, "rut", bytes(m_ui.trabajador->EdRut->value()));
    setText(m_ui.trabajador->RGpSexo, "sexo", choice(m_ui.trabajador->RGpSexo, 0, "F", "M"));
    setText(m_ui.trabajador->RGNacionalidad, "nacion", choice(m_ui.trabajador->RGNacionalidad, 1, "1", "0"));
    if (!setCode("tipo_pago", codeBox("CBxTipoPago"), CodeTable::TipoPago))
        return onTrabajador(u"El Tipo de Pago está vacio", codeBox("CBxTipoPago"));
    setText(m_ui.trabajador->EdPerDesde, "remu_desde", period(m_ui.trabajador->EdPerDesde));
    // An empty month-year mask is written as six zeros rather than as its stripped mask
    // characters.
    setText(m_ui.trabajador->EdPerHasta, "remu_hasta",
            m_ui.trabajador->EdPerHasta->value() == PictureEdit::emptyMonthYear()
                ? QByteArray("000000")
                : period(m_ui.trabajador->EdPerHasta));
    const int regimen = m_ui.trabajador->RGpRegPrevi->itemIndex();
    // A line that held INP keeps INP while the public choice is still selected; otherwise,
    // including in add mode where nothing was stored, the public choice writes IPS.
    const QByteArray publico = m_storedRegimen == "INP" ? m_storedRegimen : QByteArray("IPS");
    setText(m_ui.trabajador->RGpRegPrevi, "reg_previ",
            regimen == 0   ? QByteArray("AFP")
            : regimen == 1 ? publico
                           : QByteArray("SIP"));
    if (!setCode("tipo_trab", codeBox("CBxTTrabajador"), CodeTable::TipoTrabajador))
        return onTrabajador(u"El Tipo de Trabajador no debe quedar en blanco", codeBox("CBxTTrabajador"));
    // The tipo_linea field receives the whole entry text. Tramo_Fam below receives only the
    // entry's first byte, and the APV fields receive the entry cut to the APV code width.
    setText(codeBox("CBxTipoLinea"), "tipo_linea", codeBox("CBxTipoLinea")->currentBytes());
    if (!setCode("cod_mov", codeBox("CBxMovPersonal"), CodeTable::MovimientoPersonal))
        return onTrabajador(u"El Código Movimiento Personal no debe quedar en blanco",
                            codeBox("CBxMovPersonal"));
    setText(codeBox("CBxTramoFam"), "Tramo_Fam", codeBox("CBxTramoFam")->currentBytes().left(1));
    count("EdCargasSimples", "num_car_sim");
    count("EdCargasMater", "num_car_mat");
    count("EdCargasInva", "num_car_inv");
    setText(m_ui.trabajador->RGSubsiTrabajador, "sub_trab_jov",
            choice(m_ui.trabajador->RGSubsiTrabajador, 0, "S", "N"));
    if (!setCode("nom_AFP", codeBox("CBxAfp"), CodeTable::NombreAfp))
        return montoEnBlanco;

    const int apvWidth = codesections::width(CodeTable::Apv);
    setText(codeBox("CBxApvi"), "inst_apvi", codeBox("CBxApvi")->currentBytes().left(apvWidth));
    setText(m_ui.afp->RGFormaPagoAPVI, "forma_pago_apvi", choice(m_ui.afp->RGFormaPagoAPVI, 0, "1", "2"));
    setText(codeBox("CBxAPVC"), "inst_apvc", codeBox("CBxAPVC")->currentBytes().left(apvWidth));
    setText(m_ui.afp->RGFormaPAgoAPVC, "forma_pago_apvc", choice(m_ui.afp->RGFormaPAgoAPVC, 0, "1", "2"));

    setText(m_ui.voluntario->PFRutAfiVol, "rut_afi_volun", bytes(m_ui.voluntario->PFRutAfiVol->value()));
    // Without a code the stored one stays.
    setCode("cod_mov_per_volun", codeBox("CBxMovVolun"), CodeTable::MovimientoVoluntario);
    setText(codeBox("CBxAfpVolun"), "cod_afp_volun",
            codeBox("CBxAfpVolun")->currentBytes().left(codesections::width(CodeTable::NombreAfp)));
    // Stops at the first box without a code, so the boxes after it are neither checked nor
    // written.
    if (!setCode("cod_ex_caja", codeBox("CBxCodCajaReg"), CodeTable::CodigoCaja)
        || !setCode("cod_ex_caja_des", codeBox("CBxCodCajaDesa"), CodeTable::CodigoCaja)
        || !setCode("cod_inst_salud", codeBox("CBxIsapre"), CodeTable::Isapres))
        return montoEnBlanco;
    if (m_shownValues.changed(m_ui.voluntario->RGpMonedaPlan))
        field("moneda_plan").setInteger(m_ui.voluntario->RGpMonedaPlan->itemIndex() == 0 ? 1 : 2);
    if (!setCode("cod_CCAF", codeBox("CBxCodigoCcaf"), CodeTable::Ccaf)
        || !setCode("cod_mutual", codeBox("CBxMutual"), CodeTable::Mutual))
        return montoEnBlanco;
    setText(m_ui.ccaf->EdRutPagSub, "rut_pag_subs",
            m_ui.ccaf->EdRutPagSub->isEmpty() ? QByteArray("0") : bytes(m_ui.ccaf->EdRutPagSub->value()));
    return std::nullopt;
}

bool TFrmDatosTarvinel::save()
{
    // Refused before the table is touched, so these refusals need no cancel.
    if (!checkEntries())
        return false;
    std::optional<Stop> stop;
    {
        // The guard's scope ends before refuse runs, so the table is back as it was when the
        // message appears.
        const CancelUnposted pending(m_table);
        if (m_ModoAgregar)
            m_table.insert();
        else
            m_table.edit();
        stop = copyToLine();
        if (!stop) {
            // Every field of the line was in front of the clerk: what the reader saw of its
            // length no longer holds.
            m_table.markLineReviewed();
            // Posted inside the guard's scope, so the guard finds nothing pending and leaves the
            // saved line alone.
            m_table.post();
        }
    }
    if (stop) {
        refuse(*stop);
        return false;
    }
    return true;
}

void TFrmDatosTarvinel::BitBtn1Click()
{
    // On a refusal the editor stays open with the clerk's entries intact.
    if (save())
        accept();
}

void TFrmDatosTarvinel::BitBtn2Click()
{
    // Rejects without touching the table; nothing was opened on it before a save.
    reject();
}
