// The printout of one map view for the toolkit's printing framework: it
// counts the sheets of the view's print layout when a job is prepared and
// has the view draw each sheet the framework asks for.
#pragma once

#include <wx/prntbase.h>

#include <functional>

class CQLMView;

class CPrintoutQLM : public wxPrintout {
public:
    // The title is the given one, else the view's document's name, else
    // "Print Map". The view is not owned; a printout without one has one
    // page and draws nothing.
    explicit CPrintoutQLM(CQLMView* view = nullptr, const wxString& title = wxEmptyString);

    static wxString MakePrintoutTitle(CQLMView* view, const wxString& title);

    bool OnBeginDocument(int startPage, int endPage) override;
    // Counts the sheets with the printer's resolution and page size in
    // dots as the framework set them (GetPPIPrinter, GetPageSizePixels).
    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    // Page n is sheet n - 1. True unless the sheet could not be drawn: the
    // job then ends (the failure handler is called once) and every later
    // page draws nothing.
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    CQLMView* GetView() const { return m_view; }
    int GetPageCount() const { return m_pageCount; }
    // Whether a sheet could not be drawn; the view's GetExportError says why.
    bool HasFailed() const { return m_failed; }
    // Called when a sheet could not be drawn, to stop the job.
    void SetFailureHandler(std::function<void()> handler) { m_onFailure = std::move(handler); }

private:
    CQLMView* m_view = nullptr;
    int m_pageCount = 1;
    bool m_failed = false;
    std::function<void()> m_onFailure;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CPrintoutQLM);
};
