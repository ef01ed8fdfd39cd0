#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class DlgAboutUs;
}

// The about box: the product version from ZtVersion.dll, the maker's web
// site and the build time.
class DlgAboutUs : public QDialog
{
    Q_OBJECT

public:
    explicit DlgAboutUs(QWidget* parent = nullptr);
    ~DlgAboutUs() override;

    // The product's version and the web site, as links (the constructor
    // shows the update library's version).
    void showVersion(const QString& version);

private slots:
    void on_mBtnOk_clicked();

private:
    std::unique_ptr<Ui::DlgAboutUs> ui;
};
