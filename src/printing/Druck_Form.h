#pragma once

#include "PrintComposition.h"

#include <QDialog>
#include <functional>
#include <memory>

class PreviewPages;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QWidget;

// What the print window prints: the composition, the name a PDF of it is proposed under, and what a print
// run counts (a document's print counter). The window knows nothing else of what it prints.
struct PrintRequest {
    Composition composition;
    // File name without folder, e.g. "Rechnung 42.pdf".
    QString pdfName;
    // Called once for every completed print run and every PDF written.
    std::function<void()> printed;
};

// The print window: the composition on a white preview at 100 % or 50 %, paged with buttons and a scroll
// bar, printed once or several times, or written as a PDF.
class Druck_Form : public QDialog {
    Q_OBJECT
public:
    explicit Druck_Form(PrintRequest request, QWidget* parent = nullptr);
    ~Druck_Form() override;

    int pageCount() const { return m_pages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPreview();
    QWidget* buildCommands();

    // The preview at the zoom in use; a lost header graphic is reported, forgotten and the preview run again.
    void previewRun();
    void zoom100();
    void zoom50();
    void showSurface();
    void fitSideScroll();
    void placeSurface();
    void resetScrollBars();
    void nextPage();
    void previousPage();
    void lastPage();
    void firstPage();
    void stepCopies(int steps);
    int copies() const;
    // Whether a printer is set up; without one the user is told so and offered the PDF instead.
    bool printerSetUp();
    // One print run; false when the printer dialog was cancelled (the window is then closed).
    bool printOnce();
    void printClicked();
    void printCopiesClicked();
    // Asks for the file and writes the PDF; cancelling the file dialog writes nothing.
    void savePdf();
    void pdfClicked();
    void closeClicked();
    qreal pixelsPerPoint() const;

    PrintRequest m_request;
    std::unique_ptr<PreviewPages> m_preview;
    std::unique_ptr<QPrinter> m_printer;
    qreal m_zoom = 1.0;
    int m_pages = 0;
    int m_index = 0;
    bool m_graphicForgotten = false;

    QWidget* m_view;
    QWidget* Picture1;
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;
    QPushButton* d_c_zoom50;
    QPushButton* d_c_zoom;
    QPushButton* d_c_s1;
    QPushButton* d_c_zurueck;
    QPushButton* d_c_vor;
    QPushButton* d_c_sl;
    QLineEdit* d_t_anzahl;
    QSpinBox* UpDown1;
    QPushButton* d_c_drucken2x;
    QPushButton* d_c_drucken;
    QPushButton* d_c_pdf;
    QPushButton* d_c_ok;
};
