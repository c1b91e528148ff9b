#!/usr/bin/env python3
"""The interface's catalogues against the texts the program marks.

Every offered language must translate every marked text, with the format
arguments of its source; and the check itself must catch a catalogue that
lacks an entry, leaves one untranslated or gives other format arguments.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOP = sys.argv[1]
TOOL = os.path.join(TOP, "tools", "catalogues.py")


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


def fail(message, result):
    print(message)
    print(result.stdout)
    print(result.stderr)
    sys.exit(1)


whole = run("check")
if whole.returncode:
    fail("The catalogues do not translate every marked text:", whole)

# Three faults laid on copies of the German catalogue, each of which the
# check must report.
source = open(os.path.join(TOP, "po", "de.po"), encoding="utf-8").read()
faults = {
    "a missing entry": lambda text: re.sub(r'\nmsgid "Landmass"\nmsgstr "[^"]*"\n', "\n", text, count=1),
    "an empty translation": lambda text: re.sub(r'(\nmsgid "Region"\nmsgstr )"[^"]*"', r'\1""', text, count=1),
    "other format arguments": lambda text: re.sub(r'(\nmsgid "Landmass %d"\nmsgstr )"[^"]*"', r'\1"Landmasse %s"',
                                                  text, count=1),
}
for name, lay in faults.items():
    damaged = lay(source)
    if damaged == source:
        print(f"The fixture for {name} no longer finds its entry in de.po.")
        sys.exit(1)
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(TOP, "po", "es.po"), folder)
        with open(os.path.join(folder, "de.po"), "w", encoding="utf-8") as out:
            out.write(damaged)
        result = run("check", folder)
        if result.returncode == 0 or "de:" not in result.stdout:
            fail(f"The check passed a catalogue with {name}:", result)

# Texts shown through a path that marks nothing, each of which the check must
# report, beside the same paths marked, which it must pass.
sys.path.insert(0, os.path.join(TOP, "tools"))
import catalogues  # noqa: E402

shown = {
    "a status bar readout": ('first = wxS("Width:") + length.Format(width);',
                             'first = _("Width:") + length.Format(width);'),
    "a formatted readout": ('first = wxString::Format(wxS("Angle: %.2f\\u00B0"), a);',
                            'first = wxString::Format(_("Angle: %.2f\\u00B0"), a);'),
    "a control's label": ('add(new wxStaticText(this, ID_APPLY_LABEL, wxS("Apply To:")), a);',
                          'add(new wxStaticText(this, ID_APPLY_LABEL, _("Apply To:")), a);'),
    "a tree's category": ('m_artTree->AppendItem(root, wxS("Features"));',
                          'm_artTree->AppendItem(root, _("Features"), -1, -1, new Key(folder));'),
    "a choice's entry": ('choice.Append(wxS("Space"));', 'choice.Append(wxGETTEXT_IN_CONTEXT("separator", "Space"));'),
    "a theme's label": ('const wxString kDefaultThemeLabel = wxS("Default Theme");',
                        'wxString DefaultThemeLabel() { return _("Default Theme"); }'),
    "an item's default name": ('{.type = T::River, .newName = "River %d"},',
                               '{.type = T::River, .newName = wxTRANSLATE("River %d")},'),
    "a damaged file's reason": ('Damaged("a count is missing");', 'Damaged(wxTRANSLATE("a count is missing"));'),
    "a reason told later": ('reason = "it is empty";', 'reason = _("it is empty");'),
}
with tempfile.TemporaryDirectory() as folder:
    for name, (unmarked, marked) in shown.items():
        source = os.path.join(folder, "Shown.cpp")
        for text, reported in ((unmarked, True), (marked, False)):
            with open(source, "w", encoding="utf-8") as out:
                out.write("void Show()\n{\n    " + text + "\n}\n")
            found = catalogues.unmarked_shown_texts([source])
            if bool(found) != reported or (found and found[0][1] != 3):
                print(f"The check {'missed' if reported else 'reported'} {name}: {text} gave {found}")
                sys.exit(1)

    # A text of several senses marked without its context, then with it.
    for text, reported in (('_("Open")', True), ('wxGETTEXT_IN_CONTEXT("door state", "Open")', False)):
        source = os.path.join(folder, "Senses.cpp")
        with open(source, "w", encoding="utf-8") as out:
            out.write("wxString Door() { return " + text + "; }\n")
        pot = os.path.join(folder, "senses.pot")
        catalogues.write_texts(pot, [source])
        if bool(catalogues.uncontexted_senses(pot)) != reported:
            print(f"The check {'missed' if reported else 'reported'} {text}")
            sys.exit(1)

    # A Tutorial text one language lacks.
    texts = os.path.join(folder, "Text Files")
    shutil.copytree(catalogues.TUTORIAL_TEXTS, texts)
    if catalogues.untranslated_tutorials(texts):
        print("The Tutorial texts lack translations:", catalogues.untranslated_tutorials(texts))
        sys.exit(1)
    os.remove(os.path.join(texts, "es", "RiverTutorial.rtf"))
    if catalogues.untranslated_tutorials(texts) != ["es/RiverTutorial.rtf"]:
        print("The check missed a missing Tutorial text:", catalogues.untranslated_tutorials(texts))
        sys.exit(1)
print("ok")
