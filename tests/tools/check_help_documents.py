#!/usr/bin/python3
"""Checks that the documents of the Help menu are made from their sources:
tools/make_help_documents.py is run into a temporary folder, the release
notes it writes must equal the committed ones byte for byte, and each help
PDF must hold the same words as the committed one (pdftotext of poppler-
utils; the words only, so that other fonts, which wrap the lines and break
the pages elsewhere, give the same text; the page numbers left out). Each
help PDF made must have a contents whose every section stands on the page
it names, with an outline entry and a link whose destination is that page.

    /usr/bin/python3 tests/tools/check_help_documents.py <source tree>
"""

import os
import re
import subprocess
import sys
import tempfile

DOCUMENTS = ["HelpDocument.pdf", "HelpDocument(Deutsch).pdf"]
NOTES = "Release Notes.txt"


def words(pdf):
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], check=True, capture_output=True,
                          text=True).stdout
    lines = [line for line in text.replace("\f", "\n").splitlines() if not re.fullmatch(r"\s*\d+\s*", line)]
    return " ".join(" ".join(lines).split())


def outline_titles(pdf):
    """The titles of the document's outline entries (cairo writes them as
    literal strings, or as UTF-16 in hex where they leave ASCII)."""
    with open(pdf, "rb") as f:
        data = f.read()
    titles = []
    for match in re.finditer(rb"/Title (\((?:[^()\\]|\\.)*\)|<[0-9A-Fa-f]*>)", data):
        raw = match.group(1)
        if raw.startswith(b"<"):
            titles.append(bytes.fromhex(raw[1:-1].decode()).decode("utf-16"))
        else:
            titles.append(re.sub(rb"\\(.)", rb"\1", raw[1:-1]).decode("latin-1"))
    return titles


def link_pages(pdf):
    """The page each link of the document leads to, in the order the links
    were made (None for a link without a destination): the page its /Dest
    names, directly or through the document's named destinations."""
    with open(pdf, "rb") as f:
        data = f.read()
    kids = re.search(rb"/Type /Pages\s*/Kids \[([^\]]*)\]", data)
    pages = {int(n): i + 1 for i, n in enumerate(re.findall(rb"(\d+) 0 R", kids.group(1)))} if kids else {}
    names = {}
    table = re.search(rb"/Names \[(.*?)\]\s*>>", data, re.S)
    if table:
        for name, page in re.findall(rb"\(((?:[^()\\]|\\.)*)\) \[(\d+) 0 R", table.group(1)):
            names[name] = int(page)
    found = []
    for annot in re.finditer(rb"/Subtype /Link(.*?)>>\s*endobj", data, re.S):
        body = annot.group(1)
        direct = re.search(rb"/Dest \[(\d+) 0 R", body)
        named = re.search(rb"/Dest \(((?:[^()\\]|\\.)*)\)", body)
        target = int(direct.group(1)) if direct else names.get(named.group(1)) if named else None
        found.append(pages.get(target))
    return found


def contents_faults(pdf):
    """What the document's contents gets wrong: a section whose page does not
    hold its heading, a section without an outline entry or a link."""
    faults = []
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", "-layout", "-f", "1", "-l", "2", pdf, "-"], check=True,
                          capture_output=True, text=True).stdout
    entries = [(int(m.group(1)), " ".join(m.group(2).split()), int(m.group(3)))
               for m in re.finditer(r"^\s*(\d+)\. (.+?)(?: \.)+ +(\d+)\s*$", text, re.M)]
    if len(entries) < 5:
        return ["its contents lists %d sections" % len(entries)]
    for number, title, page in entries:
        body = subprocess.run(["pdftotext", "-enc", "UTF-8", "-f", str(page), "-l", str(page), pdf, "-"], check=True,
                              capture_output=True, text=True).stdout
        if title not in " ".join(body.split()):
            faults.append("section %d, \"%s\", is not on page %d" % (number, title, page))
    titles = outline_titles(pdf)
    for _number, title, _page in entries:
        if title not in titles:
            faults.append("\"%s\" has no outline entry" % title)
    # The contents' links, in its order, each to its section's page.
    links = link_pages(pdf)
    if len(links) < len(entries):
        faults.append("%d links for %d sections of the contents" % (len(links), len(entries)))
    for (number, title, page), target in zip(entries, links):
        if target != page:
            faults.append("the contents' link to section %d, \"%s\", leads to %s, not page %d"
                          % (number, title, "page %d" % target if target else "nowhere", page))
    return faults


def first_difference(a, b):
    i = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
    return "committed: ...%s...\n    made now:  ...%s..." % (a[max(0, i - 60):i + 60], b[max(0, i - 60):i + 60])


def main():
    root = os.path.abspath(sys.argv[1])
    committed = os.path.join(root, "resources", "Documents")
    failures = []
    with tempfile.TemporaryDirectory() as made:
        subprocess.run([sys.executable, os.path.join(root, "tools", "make_help_documents.py"), made], check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(committed, NOTES), "rb") as a, open(os.path.join(made, NOTES), "rb") as b:
            if a.read() != b.read():
                failures.append("%s differs from tools/help/ReleaseNotes.txt" % NOTES)
        for name in DOCUMENTS:
            old, new = words(os.path.join(committed, name)), words(os.path.join(made, name))
            if old != new:
                failures.append("%s differs from its source:\n    %s" % (name, first_difference(old, new)))
            failures.extend("%s: %s" % (name, fault) for fault in contents_faults(os.path.join(made, name)))
    for failure in failures:
        print(failure)
    if failures:
        print("run /usr/bin/python3 tools/make_help_documents.py and commit what it writes")
        return 1
    print("the help documents and the release notes are made from their sources")
    return 0


if __name__ == "__main__":
    sys.exit(main())
