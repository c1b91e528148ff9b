#!/usr/bin/python3
"""Makes the documents that the Help menu opens: the English help document
from the user guide (docs/USER-GUIDE.md), so that the two never disagree;
the German one from the guide in German (docs/USER-GUIDE.de.md); and the
release notes from tools/help/ReleaseNotes.txt.

    /usr/bin/python3 tools/make_help_documents.py [output folder]

The output folder defaults to resources/Documents of the source tree. Needs
Debian's python3-cairo (so the system's own Python). The texts are plain
UTF-8: "# " starts the title, "## " a section, "- " a list item; a blank
line ends a paragraph. Of the user guide, the help document leaves out the
table of contents and the guide's marks (bold, code, links); each help
document gets a contents of its own, with page numbers, links to the
sections and an outline entry for each. The release
notes are copied as they are. The creation date is fixed, so the same text
gives the same file.
"""

import os
import re
import shutil
import sys

import cairo

PAGE_W, PAGE_H = 595.0, 842.0  # A4 in points
MARGIN = 64.0
FONT = "DejaVu Sans"
SIZES = {"title": 22.0, "section": 14.0, "text": 10.5}
LEADING = 1.45
DATE = "2026-12-01T00:00:00"

# (source below the source tree, PDF, its title, whether the source is the
# user guide's Markdown, the heading of its contents)
DOCUMENTS = [("docs/USER-GUIDE.md", "HelpDocument.pdf", "Quillmere Help", True, "Contents"),
             ("docs/USER-GUIDE.de.md", "HelpDocument(Deutsch).pdf", "Quillmere Hilfe", True, "Inhalt")]
RELEASE_NOTES = ("tools/help/ReleaseNotes.txt", "Release Notes.txt")


def plain(text):
    """The guide's text without its marks: the table of contents, links
    (their words kept), bold, emphasis and code marks."""
    out = []
    skipping = False
    for line in text.splitlines():
        if line.startswith("## "):
            skipping = line.strip() in ("## Contents", "## Inhalt")
        if skipping:
            continue
        line = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", line)
        line = re.sub(r"\*\*([^*]+)\*\*", r"\1", line)
        line = re.sub(r"(?<![\w*])\*([^*\s][^*]*)\*(?![\w*])", r"\1", line)
        line = line.replace("`", "")
        out.append(line)
    return "\n".join(out)



def blocks(text):
    """The text as (kind, words) blocks: title, section, item or text."""
    out = []
    para = []

    def end():
        if para:
            out.append(("text", " ".join(para).split()))
            para.clear()

    for line in text.splitlines():
        stripped = line.strip()
        if not stripped:
            end()
        elif stripped.startswith("## "):
            end()
            out.append(("section", stripped[3:].split()))
        elif stripped.startswith("# "):
            end()
            out.append(("title", stripped[2:].split()))
        elif stripped.startswith("- "):
            end()
            out.append(("item", stripped[2:].split()))
        elif out and out[-1][0] == "item" and not para and line.startswith("  "):
            out[-1][1].extend(stripped.split())
        else:
            para.append(stripped)
    end()
    return out


class Writer:
    def __init__(self, path, title):
        self.surface = cairo.PDFSurface(path, PAGE_W, PAGE_H)
        self.surface.set_metadata(cairo.PDF_METADATA_TITLE, title)
        self.surface.set_metadata(cairo.PDF_METADATA_CREATOR, "Quillmere tools/make_help_documents.py")
        self.surface.set_metadata(cairo.PDF_METADATA_CREATE_DATE, DATE)
        self.surface.set_metadata(cairo.PDF_METADATA_MOD_DATE, DATE)
        self.cr = cairo.Context(self.surface)
        self.page = 1
        self.y = MARGIN
        # Where each section's heading stands: (page, y above its first line).
        self.sections = []
        # Whether the sections' headings are named as the contents' links'
        # destinations ("section1", ...): links to the pages not yet written
        # would be left without one, so they lead to names.
        self.named = False

    def font(self, kind):
        bold = kind in ("title", "section")
        self.cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                                 cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        self.cr.set_font_size(SIZES.get(kind, SIZES["text"]))
        return SIZES.get(kind, SIZES["text"])

    def footer(self):
        self.font("text")
        self.cr.set_source_rgb(0.45, 0.45, 0.45)
        label = str(self.page)
        width = self.cr.text_extents(label).x_advance
        self.cr.move_to((PAGE_W - width) / 2, PAGE_H - MARGIN / 2)
        self.cr.show_text(label)

    def new_page(self):
        self.footer()
        self.cr.show_page()
        self.page += 1
        self.y = MARGIN

    def lines(self, words, width):
        lines, line = [], []
        for word in words:
            trial = " ".join(line + [word])
            if line and self.cr.text_extents(trial).x_advance > width:
                lines.append(" ".join(line))
                line = [word]
            else:
                line.append(word)
        if line:
            lines.append(" ".join(line))
        return lines

    def block(self, kind, words):
        size = self.font(kind)
        indent = 14.0 if kind == "item" else 0.0
        width = PAGE_W - 2 * MARGIN - indent
        step = size * LEADING
        above = {"title": 0.0, "section": size * 0.9, "item": 0.0, "text": 0.0}[kind]
        lines = self.lines(words, width)
        # A section heading stays with the first lines after it.
        need = above + step * (len(lines) + (3 if kind == "section" else 0))
        if self.y + min(need, step * 3) > PAGE_H - MARGIN:
            self.new_page()
        elif self.y > MARGIN:
            self.y += above
        self.cr.set_source_rgb(0.1, 0.2, 0.35) if kind in ("title", "section") else self.cr.set_source_rgb(0, 0, 0)
        if kind == "section":
            self.sections.append((self.page, self.y))
            if self.named:
                self.cr.tag_begin(cairo.TAG_DEST, "name='section%d' x=%g y=%g" % (len(self.sections), MARGIN, self.y))
                self.cr.tag_end(cairo.TAG_DEST)
        for i, text in enumerate(lines):
            if self.y + step > PAGE_H - MARGIN:
                self.new_page()
                self.font(kind)
                self.cr.set_source_rgb(0, 0, 0)
            self.y += step
            if kind == "item" and i == 0:
                self.cr.move_to(MARGIN + 3, self.y)
                self.cr.show_text("\u2022")
            self.cr.move_to(MARGIN + indent, self.y)
            self.cr.show_text(text)
        self.y += size * (0.9 if kind == "title" else 0.5 if kind != "item" else 0.2)

    def contents(self, heading, titles, places):
        """The contents: each section's title and page, a link to it."""
        self.block("section", heading.split())
        size = self.font("text")
        step = size * LEADING
        for number, (words, (page, y)) in enumerate(zip(titles, places), 1):
            if self.y + step > PAGE_H - MARGIN:
                self.new_page()
                self.font("text")
            self.y += step
            self.cr.set_source_rgb(0, 0, 0)
            label = "%d. %s" % (number, " ".join(words))
            where = str(page)
            self.cr.tag_begin(cairo.TAG_LINK, "dest='section%d'" % number)
            self.cr.move_to(MARGIN, self.y)
            self.cr.show_text(label)
            right = PAGE_W - MARGIN - self.cr.text_extents(where).x_advance
            left = MARGIN + self.cr.text_extents(label + " ").x_advance
            dot = self.cr.text_extents(".").x_advance * 2
            x = left
            while x + dot < right - 4:
                self.cr.move_to(x, self.y)
                self.cr.show_text(".")
                x += dot
            self.cr.move_to(right, self.y)
            self.cr.show_text(where)
            self.cr.tag_end(cairo.TAG_LINK)
        self.y += size * 0.5

    def outline(self, titles):
        for words, (page, y) in zip(titles, self.sections):
            self.surface.add_outline(cairo.PDF_OUTLINE_ROOT, " ".join(words), "page=%d pos=[%g %g]" % (page, MARGIN, y),
                                     0)

    def close(self):
        self.footer()
        self.surface.finish()


def write(target, title, parts, heading, titles, places):
    """The document with a contents before its first section; where each
    section then stands."""
    writer = Writer(target, title)
    first = next((i for i, (kind, _words) in enumerate(parts) if kind == "section"), len(parts))
    for kind, words in parts[:first]:
        writer.block(kind, words)
    if titles:
        writer.contents(heading, titles, places)
        writer.sections.clear()
    writer.named = True
    for kind, words in parts[first:]:
        writer.block(kind, words)
    writer.outline(titles)
    writer.close()
    return writer.sections


def make(source, target, title, markdown, heading):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    parts = blocks(plain(text) if markdown else text)
    titles = [words for kind, words in parts if kind == "section"]
    # The pages of the sections are known once the document is laid out; a
    # contents with other page numbers takes the same room.
    places = write(target, title, parts, heading, titles, [(1, MARGIN)] * len(titles))
    again = write(target, title, parts, heading, titles, places)
    assert again == places, "the contents moved the sections"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "Documents")
    os.makedirs(out, exist_ok=True)
    for text, pdf, title, markdown, heading in DOCUMENTS:
        make(os.path.join(root, text), os.path.join(out, pdf), title, markdown, heading)
        print(os.path.join(out, pdf))
    source, notes = RELEASE_NOTES
    shutil.copyfile(os.path.join(root, source), os.path.join(out, notes))
    print(os.path.join(out, notes))


if __name__ == "__main__":
    main()
