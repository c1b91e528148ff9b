// The property panels of the item types whose own panels are still to come:
// each has its final class name and is the property panel frame with the
// type's record (top rows, Name field, record, ids, lock and tool mode)
// and no sections yet. The per-kind values the pane hands to some of them
// (label type, stairs kind)
// and the image folder options are kept, so that the completed panels take
// them over. The item folders may not include the user interface, so the
// panels live here.
#pragma once

#include "ui/PropertyPanel.h"

#include <array>

template <class Record>
class TStandInPropPanel : public TPropertyPanel<Record> {
public:
    using Value = CPropertyPanel::Value;

    void TakeValue(Value which, int value, bool flag) override
    {
        m_values[size_t(which)] = value;
        m_flags[size_t(which)] = flag;
    }
    void SetCopyToFolderOptions(bool ask, bool copy) override
    {
        m_askAboutFolder = ask;
        m_copyToFolder = copy;
    }
    int GetValue(Value which) const { return m_values[size_t(which)]; }
    bool GetFlag(Value which) const { return m_flags[size_t(which)]; }
    bool GetAskAboutFolder() const { return m_askAboutFolder; }
    bool GetCopyToFolder() const { return m_copyToFolder; }

private:
    std::array<int, 5> m_values{};
    std::array<bool, 5> m_flags{};
    bool m_askAboutFolder = true;
    bool m_copyToFolder = false;
};

#define QLM_STAND_IN_PANEL(Name, Record)              \
    class Name : public TStandInPropPanel<Record> {   \
        wxDECLARE_DYNAMIC_CLASS(Name);                \
    }


#undef QLM_STAND_IN_PANEL
