#include "calibration_dialog.h"

#include "platform/form_look.h"
#include "platform/message_sink.h"
#include "print/calibration_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plimo {

namespace {

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

constexpr Twips kForm{1110, 1620, 5415, 3300};
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1815;
constexpr int kBoxLeft = 2160;
constexpr int kBoxWidth = 1095;
constexpr int kButtonLeft = 3600;
constexpr int kButtonWidth = 1575;
constexpr int kButtonHeight = 495;

template <typename Control> Control* place(Control* control, const QString& name, Twips at) {
    control->setObjectName(name);
    placeControl(*control, at.left, at.top, at.width, at.height);
    return control;
}

QLabel* addLabel(QWidget* form, const QString& name, const QString& caption, Twips at) {
    auto* label = place(new QLabel(caption, form), name, at);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QString offsetProblem(const QString& what) {
    return QStringLiteral("%1は -%2 から %2 までの数 (mm) で入力してください。")
        .arg(what, calibrationValueText(kLargestOffsetMm));
}

QString scaleProblem(const QString& what) {
    return QStringLiteral("%1は %2 から %3 までの数 (%) で入力してください。")
        .arg(what, calibrationValueText(kSmallestScalePercent),
             calibrationValueText(kLargestScalePercent));
}

} // namespace

CalibrationDialog::CalibrationDialog(const QString& printerName, MessageSink& messages,
                                     TestPrint testPrint, QWidget* parent)
    : QDialog(parent), printerName_(printerName), messages_(messages),
      testPrint_(std::move(testPrint)) {
    setObjectName(QStringLiteral("frmCalib"));
    setWindowTitle(QStringLiteral("印刷位置の補正"));
    placeForm(*this, kForm.left, kForm.top, kForm.width, kForm.height);

    addLabel(this, QStringLiteral("Label1"), QStringLiteral("プリンター:"),
             {kLabelLeft, 180, 1095, 375});
    QLabel* printer =
        addLabel(this, QStringLiteral("lblPrinter"), printerName, {1440, 180, 3735, 375});
    printer->setToolTip(printerName);

    const auto addRow = [this](int row, const QString& label, const QString& caption,
                               const QString& box) {
        const int top = 720 + row * 480;
        addLabel(this, label, caption, {kLabelLeft, top, kLabelWidth, 375});
        auto* edit = place(new QLineEdit(this), box, {kBoxLeft, top, kBoxWidth, 375});
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    offsetX_ = addRow(0, QStringLiteral("Label2"), QStringLiteral("横のずれ (mm):"),
                      QStringLiteral("txtOffsetX"));
    offsetY_ = addRow(1, QStringLiteral("Label3"), QStringLiteral("縦のずれ (mm):"),
                      QStringLiteral("txtOffsetY"));
    scaleX_ = addRow(2, QStringLiteral("Label4"), QStringLiteral("横の倍率 (%):"),
                     QStringLiteral("txtScaleX"));
    scaleY_ = addRow(3, QStringLiteral("Label5"), QStringLiteral("縦の倍率 (%):"),
                     QStringLiteral("txtScaleY"));
    addLabel(this, QStringLiteral("Label6"),
             QStringLiteral("ずれは右と下がプラス。0 mm と 100 % で補正なし。"),
             {kLabelLeft, 2700, 4935, 375});

    auto* test = place(new QPushButton(QStringLiteral("テスト印刷"), this),
                       QStringLiteral("cmdTest"), {kButtonLeft, 720, kButtonWidth, kButtonHeight});
    auto* ok = place(new QPushButton(QStringLiteral("了解"), this), QStringLiteral("cmdOK"),
                     {kButtonLeft, 1440, kButtonWidth, kButtonHeight});
    auto* cancel = place(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("cmdNG"),
                         {kButtonLeft, 2040, kButtonWidth, kButtonHeight});
    ok->setDefault(true);
    connect(test, &QPushButton::clicked, this, &CalibrationDialog::printTestPage);
    connect(ok, &QPushButton::clicked, this, &CalibrationDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const PrintCalibration stored = loadCalibration(printerName);
    offsetX_->setText(calibrationValueText(stored.offsetXMm));
    offsetY_->setText(calibrationValueText(stored.offsetYMm));
    scaleX_->setText(calibrationValueText(stored.scaleXPercent));
    scaleY_->setText(calibrationValueText(stored.scaleYPercent));

    applyYellowLook(*this);
    setFixedSize(size());
}

std::optional<PrintCalibration> CalibrationDialog::typedCalibration() {
    PrintCalibration typed;
    struct Field {
        QLineEdit* box;
        double* value;
        std::optional<double> (*read)(const QString&);
        QString problem;
    };
    const Field fields[] = {
        {offsetX_, &typed.offsetXMm, offsetMmFromText, offsetProblem(QStringLiteral("横のずれ"))},
        {offsetY_, &typed.offsetYMm, offsetMmFromText, offsetProblem(QStringLiteral("縦のずれ"))},
        {scaleX_, &typed.scaleXPercent, scalePercentFromText,
         scaleProblem(QStringLiteral("横の倍率"))},
        {scaleY_, &typed.scaleYPercent, scalePercentFromText,
         scaleProblem(QStringLiteral("縦の倍率"))},
    };
    for (const Field& field : fields) {
        const std::optional<double> value = field.read(field.box->text());
        if (!value) {
            messages_.show(
                {kApplicationTitle, field.problem, MessageIcon::Exclamation, MessageButtons::Ok});
            field.box->setFocus();
            field.box->selectAll();
            return std::nullopt;
        }
        *field.value = *value;
    }
    return typed;
}

void CalibrationDialog::confirm() {
    const std::optional<PrintCalibration> typed = typedCalibration();
    if (!typed)
        return;
    if (!storeCalibration(printerName_, *typed)) {
        messages_.show({kApplicationTitle,
                        QStringLiteral("補正の値を設定ファイルに保存できませんでした。"),
                        MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    accept();
}

void CalibrationDialog::printTestPage() {
    if (const std::optional<PrintCalibration> typed = typedCalibration())
        testPrint_(*typed);
}

} // namespace plimo
