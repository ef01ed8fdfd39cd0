#pragma once

#include "project/CLedImageDecoder.h"
#include "report/RegisterMap.h"
#include "simulator/PanelSimulation.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QVector>

class QTextDocument;

// What a project makes the panel show and which registers it uses, for the
// site and for the one who writes the PLC program: the project's settings,
// a table of its pages, keys, lamps, the home display's options, dynamic
// text, screen saver and boot text, a picture of every page as the
// simulator draws it, and the register map. Texts in the interface
// language.
class ProjectReport
{
    Q_DECLARE_TR_FUNCTIONS(ProjectReport)

public:
    // Names the report shows that the project does not hold.
    struct Names
    {
        QString projectFile;
        QString plc; // vendor and model
    };

    // `project` as loaded, `image` its compiled image read back, shown on
    // one or two rows of digits.
    ProjectReport(const CLedProject& project, CLedDecodedImage image, int rows, Names names);

    const QVector<RegisterMap::Row>& registerMap() const { return m_registerMap; }
    const QVector<QImage>& pagePictures() const { return m_pictures; }

    // The report as HTML: with the pictures inside (data: addresses) for a
    // file of its own, else naming them "page-N.png" as fill() provides them.
    QString html(bool embedPictures) const;
    // Lays the report out in `document`, pictures included (print, PDF).
    void fill(QTextDocument& document) const;
    // The report as an A4 PDF.
    QByteArray pdf() const;

private:
    // The whole report; paged (print, PDF): a long description is cut in its
    // table cell and given whole in a section of its own, as a table cell
    // that holds thousands of characters takes the paged layout a time that
    // grows with the square of its length.
    QString document(bool embedPictures, bool paged) const;
    QString projectSection() const;
    QString pagesSection(bool paged) const;
    QString descriptionsSection() const;
    QString keysAndLampsSection() const;
    QString homeSection() const;
    QString textsSection() const;
    QString picturesSection(bool embedPictures) const;
    QString registerMapSection() const;

    const CLedProject& m_project;
    Names m_names;
    int m_rows;
    QVector<QImage> m_pictures;
    QVector<RegisterMap::Row> m_registerMap;
};
