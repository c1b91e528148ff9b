#!/usr/bin/env python3
"""The interface texts and their catalogues.

    catalogues.py texts OUT.pot   every text the program marks for translation
    catalogues.py update          brings po/<language>.po up to the marked texts
    catalogues.py check [DIR]     fails unless every offered catalogue (of po/,
                                  or DIR) gives a translation of every marked
                                  text whose format arguments match its source,
                                  no text is shown through a path that leaves
                                  it unmarked, no text of several senses is
                                  marked without a context, and every Tutorial
                                  text has its translations

A text is marked where the code hands a literal to _(), wxTRANSLATE() (tables
whose entries are translated when they are shown), wxPLURAL(), or with its
context to wxGETTEXT_IN_CONTEXT() or wxTRANSLATE_IN_CONTEXT(). The offered
languages are those of Settings > Language besides English.
"""
import os
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OFFERED = ("de", "es")
KEYWORDS = ("-k_", "-kwxTRANSLATE", "-kwxPLURAL:1,2", "-kwxGETTEXT_IN_CONTEXT:1c,2", "-kwxTRANSLATE_IN_CONTEXT:1c,2")


def sources():
    found = []
    for folder, _dirs, files in os.walk(os.path.join(TOP, "src")):
        for name in files:
            if name.endswith((".cpp", ".h")):
                found.append(os.path.relpath(os.path.join(folder, name), TOP))
    return sorted(found)


def write_texts(out, files=None):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as listing:
        listing.write("\n".join(files or sources()) + "\n")
    try:
        subprocess.run(["xgettext", "--from-code=UTF-8", "-C", "--no-wrap", "--sort-output",
                        "--no-location", *KEYWORDS, "-f", listing.name, "-o", out],
                       cwd=TOP, check=True, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(listing.name)


def entries(po):
    """(msgid, msgstr, flags) of each entry of a catalogue, the header left out;
    an entry with a context has the msgid (context, msgid)."""
    out = subprocess.run(["msgcat", "--no-wrap", "--no-location", po], capture_output=True, text=True,
                         check=True).stdout
    result, flags, key, values, field = [], set(), None, {}, None

    def close():
        if values.get("msgid"):
            msgid = (values["msgctxt"], values["msgid"]) if "msgctxt" in values else values["msgid"]
            result.append((msgid, values.get("msgstr", values.get("msgstr[0]", "")), set(flags)))

    for line in out.splitlines() + [""]:
        if not line.strip():
            close()
            flags.clear()
            values = {}
            field = None
            continue
        if line.startswith("#,"):
            flags.update(f.strip() for f in line[2:].split(","))
        elif line.startswith("#"):
            continue
        elif line.startswith('"'):
            values[field] += eval(line)
        else:
            field, _, rest = line.partition(" ")
            values[field] = eval(rest)
    return result


# Texts that read the same in every language: left unmarked on purpose.
SAME_IN_EVERY_LANGUAGE = {"px", "cm", "mm", "Quillmere"}

# Where a literal is shown as it stands, with what finds it: a call that puts
# a text on screen, handed a literal that no keyword marks. Each pattern's
# group 1 is the text.
LITERAL = r'(?:\bwxS\(|(?<=[,(])\s*)"([^"]*)"'
# The marked texts, taken out before the search.
MARKED = r'\b(?:_|wxTRANSLATE|wxPLURAL|wxGETTEXT_IN_CONTEXT|wxTRANSLATE_IN_CONTEXT)\((?:\s*"(?:[^"\\]|\\.)*"\s*,?)+\)'
SHOWN = (
    ("a control's label", r'new wx(?:StaticText|Button|CheckBox|RadioButton|StaticBox|ToggleButton)\([^;]*?' + LITERAL),
    ("a label set", r'(?:SetLabel|SetLabelText|SetStatusText|SetTitle|SetToolTip)\(\s*' + LITERAL),
    ("a tree or list entry", r'(?:AppendItem|InsertItem|AddRoot)\([^;]*?' + LITERAL),
    ("a status bar readout", r'(?:first|second|text) = (?:wxString::Format\()?wxS\("([^"]*:[^"]*)"'),
    ("a choice entry", r'\bAppend\(\s*' + LITERAL),
    ("a label's constant", r'\bk\w*Labels?\w*(?:\[\])? = \{?\s*wxS\("([^"]*)"'),
    ("an item's default name", r'\.newName = "([^"]*)"'),
    ("a damaged file's reason", r'(?:\bDamaged|MarkDamaged)\("([^"]*)"'),
    ("a damaged file's reason", r'\breason = "([^"]*)"'),
)

# Texts that mean different things in different places: every use says which
# by its context (wxGETTEXT_IN_CONTEXT), so each is translated on its own.
SEVERAL_SENSES = {"Space", "Open", "Clear All"}


def unmarked_shown_texts(files=None):
    """(file, line, kind, text) of each literal shown through a path no keyword marks."""
    import re
    found = []
    for name in files or sources():
        with open(os.path.join(TOP, name), encoding="utf-8") as source:
            text = re.sub(MARKED, lambda marked: "_()" + "\n" * marked.group(0).count("\n"), source.read())
        for kind, pattern in SHOWN:
            for match in re.finditer(pattern, text):
                shown = match.group(1)
                if re.search("[A-Za-z]{2}", shown) and shown not in SAME_IN_EVERY_LANGUAGE:
                    found.append((name, text.count("\n", 0, match.start()) + 1, kind, shown))
    return found


def uncontexted_senses(pot):
    """The texts of several senses that the program marks without a context."""
    return sorted(msgid for msgid, _s, _f in entries(pot) if msgid in SEVERAL_SENSES)


TUTORIAL_TEXTS = os.path.join(TOP, "resources", "Text Files")


def untranslated_tutorials(texts=TUTORIAL_TEXTS):
    """The Tutorial pane's texts (<texts>/<name>.rtf) that an offered language
    lacks in its own folder (<texts>/<language>/<name>.rtf)."""
    names = sorted(name for name in os.listdir(texts) if name.endswith(".rtf"))
    return [f"{language}/{name}" for language in OFFERED for name in names
            if not os.path.isfile(os.path.join(texts, language, name))]


def check(folder=os.path.join(TOP, "po"), source_files=None):
    with tempfile.TemporaryDirectory() as scratch:
        pot = os.path.join(scratch, "texts.pot")
        write_texts(pot)
        marked = {msgid for msgid, _s, _f in entries(pot)}
        failures = [f"{name}:{line}: {kind} is shown unmarked: {text!r}"
                    for name, line, kind, text in unmarked_shown_texts(source_files)]
        failures += [f"{msgid!r} has several senses and is marked without a context"
                     for msgid in uncontexted_senses(pot)]
        failures += [f"the Tutorial pane's text {name} is missing" for name in untranslated_tutorials()]
        for language in OFFERED:
            po = os.path.join(folder, language + ".po")
            given = {msgid: (msgstr, flags) for msgid, msgstr, flags in entries(po)}
            for msgid in sorted(marked, key=str):
                if msgid not in given:
                    failures.append(f"{language}: no entry for {msgid!r}")
                elif not given[msgid][0] or "fuzzy" in given[msgid][1]:
                    failures.append(f"{language}: no translation of {msgid!r}")
            # The format arguments of each entry against its source, as the
            # build's msgfmt checks them, with the flags the texts have now.
            merged = os.path.join(scratch, language + ".po")
            subprocess.run(["msgmerge", "--quiet", "--no-fuzzy-matching", "-o", merged, po, pot], check=True,
                           stderr=subprocess.DEVNULL)
            run = subprocess.run(["msgfmt", "--check-format", "-o", os.devnull, merged], capture_output=True,
                                 text=True)
            if run.returncode:
                failures.append(f"{language}: {run.stderr.strip()}")
        for line in failures:
            print(line)
        print(f"{len(marked)} marked texts, {len(OFFERED)} catalogues, {len(failures)} problems")
        return 1 if failures else 0


def update():
    with tempfile.TemporaryDirectory() as scratch:
        pot = os.path.join(scratch, "texts.pot")
        write_texts(pot)
        for language in OFFERED:
            po = os.path.join(TOP, "po", language + ".po")
            subprocess.run(["msgmerge", "--quiet", "--no-wrap", "--no-location", "--no-fuzzy-matching",
                            "--sort-output", "-U", "--backup=none", po, pot], check=True, stderr=subprocess.DEVNULL)
            subprocess.run(["msgattrib", "--no-obsolete", "--no-wrap", "-o", po, po], check=True, stderr=subprocess.DEVNULL)
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "texts":
        write_texts(argv[2])
        return 0
    if len(argv) == 2 and argv[1] == "update":
        return update()
    if len(argv) in (2, 3) and argv[1] == "check":
        return check(*argv[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
