#!/usr/bin/env python3
"""Plans and checks the batches of the unity build (cmake/Unity.cmake).

A unity batch is compiled as one translation unit, so the files in it share
one scope. Two files that each define a file-local (static or anonymous-
namespace) function of the same name then meet: with the same parameters the
build fails, but with different parameters the two become overloads, and a
call in one file may silently pick the other file's function. The same holds
for a file-local function beside a free function of that name that the other
file defines or sees through a header the first does not include, and for the
names of a namespace that one file opens with "using namespace" at file
scope. File-local types and variables of the same name only fail to compile,
but are kept apart too, as is a file that includes a system header whose
macros are common words (X11).

  unity_check.py plan [--include DIR]... [--cache FILE] --batch-size N PLAN SOURCES...
      Puts the sources (in order) into batches of at most N files, none of
      which holds two files that clash, and writes PLAN: one line
      "<batch number> <source>" a source. --cache FILE keeps the scans of
      the files read (by modification time and size) for the next run of
      this planner, whichever build folder it plans.
  unity_check.py check [--include DIR]... BUILD_DIR
      Reads every plan of the build (BUILD_DIR/unity-plans/<target>.txt,
      which CMake turned into <target>.dir/Unity/unity_*_cxx.cxx) and lists
      the clashes the files hold now; exits 1 when there are any.

Quoted includes are looked up beside the including file and in each --include
DIR. The scan is textual (comments, strings and preprocessor lines dropped,
braces counted), which suits code in the project's style.
"""
import hashlib
import os
import pickle
import re
import sys
from collections import defaultdict

# Macro calls at file scope (wxDEFINE_EVENT(...), TEST_F(...)) look like
# functions.
MACRO = re.compile(r"^(wx)?[A-Z][A-Z0-9_]+$")
NOT_NAMES = {"decltype", "sizeof", "alignas", "alignof", "noexcept", "requires", "static_assert",
             "__attribute__", "operator", "if", "for", "while", "switch", "return", "throw"}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
# System headers whose macros are common words (None, Bool, Status, Font...):
# a file that includes one, directly or through a project header, is kept
# out of batches, as the macros would reach the files after it.
MACRO_HEADERS = re.compile(r'^[ \t]*#[ \t]*include[ \t]*<(X11/[^>]+)>', re.M)
NOISE = re.compile(r"""
    (?P<pp>^[ \t]*\#(?:\\\n|[^\n])*)                       # preprocessor line
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\ ]{0,16})\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>'(?:\\.|[^'\\\n])+')
""", re.M | re.S | re.X)
SPECIAL = re.compile(r"[{};()]")


def strip(text):
    """The text without comments and preprocessor lines, string and
    character literals left as empty quotes, so that braces count."""
    def keep(m):
        if m.group("pp"):
            return ""
        if m.group("comment"):
            return " "
        return "''" if m.group("char") else '""'
    return NOISE.sub(keep, text)


def drop_templates(stmt):
    """The statement without template<...> heads."""
    while True:
        m = re.search(r"\btemplate\s*<", stmt)
        if not m:
            return stmt
        depth, j = 1, m.end()
        while j < len(stmt) and depth:
            depth += {"<": 1, ">": -1}.get(stmt[j], 0)
            j += 1
        stmt = stmt[:m.start()] + " " + stmt[j:]


def drop_macro_calls(stmt):
    """The statement without leading calls of macros (wxIMPLEMENT_...(...)
    needs no semicolon)."""
    while True:
        m = re.match(r"\s*([A-Za-z_]\w*)\s*\(", stmt)
        if not m or not MACRO.match(m.group(1)):
            return stmt
        depth, j = 1, m.end()
        while j < len(stmt) and depth:
            depth += {"(": 1, ")": -1}.get(stmt[j], 0)
            j += 1
        rest = stmt[j:]
        if not rest.strip() or rest.lstrip().startswith(("{", ";", ":", "->", "const", "noexcept")):
            return stmt
        stmt = rest


def passes_values(inside):
    """Whether the text between the parentheses of "T x(...);" passes values
    (a variable made with a constructor) rather than declaring parameters."""
    for part in inside.split(","):
        part = part.strip()
        if part and (part[0].isdigit() or part[0] in "-+\"'!(" or "(" in part or "{" in part):
            return True
    return False


def function_of(stmt, definition):
    """(name, qualified, static) when the statement before a '{' (a
    definition) or a ';' at namespace scope declares or defines a function,
    else None."""
    stmt = drop_macro_calls(drop_templates(stmt)).strip()
    if not stmt or stmt[0] in ",:" or re.match(r"(using|typedef|friend|namespace)\b", stmt):
        return None
    paren = stmt.find("(")
    if paren < 0:
        return None
    head = stmt[:paren]
    if "=" in head or re.search(r"\b(class|struct|union|enum)\b", head):
        return None
    m = re.search(r"((?:[A-Za-z_]\w*\s*::\s*)*)(~?[A-Za-z_]\w*)\s*$", head)
    if not m:
        return None
    name = m.group(2)
    if name in NOT_NAMES or MACRO.match(name) or re.search(r"\boperator\s*$", head[:m.start(2)]):
        return None
    if not definition:
        close = stmt.rfind(")")
        if close > paren and passes_values(stmt[paren + 1:close]):
            return None
    return name, bool(m.group(1).strip()), bool(re.search(r"\bstatic\b", head))


IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
# The form of the scans kept by --cache: a change of what Unit records
# changes it, so that no scan of an older form is read.
CACHE_VERSION = 1


def planner_stamp():
    """This script's own bytes, hashed: the scans a cache keeps were made by
    the planner of that stamp, and one of another (an edit of its scan, a
    checkout of another commit) is not read."""
    with open(os.path.abspath(__file__), "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def file_stamp(path):
    try:
        st = os.stat(path)
        return (st.st_mtime_ns, st.st_size)
    except OSError:
        return None


class Unit:
    """What one file holds at namespace scope."""

    def __init__(self, path):
        self.path = path
        self.local = set()        # file-local functions
        self.local_other = set()  # file-local types and variables
        self.free = set()         # (namespace, name) of free functions
        self.declared = set()     # (namespace, name) of everything declared at namespace scope
        self.using = set()        # namespaces opened by "using namespace" at file scope
        self.aliases = {}         # (namespace, name) of an alias: the type it names
        self.used = set()         # (namespace, name) of using-declarations
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                self.text = f.read()
        except OSError:
            self.text = ""
        self.quoted = INCLUDE.findall(self.text)
        self.macro_headers = set(MACRO_HEADERS.findall(self.text))
        stripped = strip(self.text)
        self.tokens = set(IDENTIFIER.findall(stripped))
        self._scan(stripped)
        del self.text

    @staticmethod
    def _namespace(stack):
        """The namespace a declaration lands in (anonymous ones add none)."""
        return "::".join(s[1] for s in stack if s[0] == "ns" and s[1])

    def _scan(self, text):
        stack = []    # ("ns", name, anonymous), ("enum", where it began) or ("block",)
        start = 0     # where the statement being read began
        parens = 0    # braces within parentheses are no scopes
        for m in SPECIAL.finditer(text):
            c = m.group()
            at_ns = all(s[0] == "ns" for s in stack)
            if c in "()":
                parens = max(0, parens + (1 if c == "(" else -1))
                continue
            if parens and at_ns:
                continue
            stmt = text[start:m.start()]
            start = m.end()
            if c == "{":
                if at_ns:
                    ns = re.search(r"(?:^|[\s;])(?:inline\s+)?namespace\s*([\w:]*)\s*$", stmt)
                    if ns:
                        stack.append(("ns", ns.group(1), not ns.group(1)))
                        continue
                    if re.search(r"\bextern\s*\"\"\s*$", stmt):
                        stack.append(("ns", "", False))
                        continue
                    if not self._function(stmt, stack, True):
                        self._named(stmt, stack, True)
                    if re.match(r"\s*enum\b(?!\s+(class|struct)\b)", drop_templates(stmt)):
                        # An unscoped enumeration: its enumerators are names
                        # of the namespace.
                        stack.append(("enum", m.end()))
                        continue
                stack.append(("block",))
            elif c == "}":
                if stack:
                    top = stack.pop()
                    if top[0] == "enum":
                        namespace = self._namespace(stack)
                        for enumerator in text[top[1]:m.start()].split(","):
                            name = IDENTIFIER.match(enumerator.strip())
                            if name:
                                self.declared.add((namespace, name.group()))
            elif c == ";" and at_ns:
                using = re.match(r"\s*using\s+namespace\s+([\w:]+)\s*$", stmt)
                if using:
                    # At file scope, or in an anonymous namespace there (which
                    # file scope uses in turn).
                    if all(s[2] for s in stack):
                        self.using.add(using.group(1).lstrip(":"))
                elif not self._function(stmt, stack, False):
                    self._named(stmt, stack, False)

    def _function(self, stmt, stack, definition):
        """Records a function; false when the statement declares none."""
        f = function_of(stmt, definition)
        if not f:
            return False
        name, qualified, static = f
        if qualified:
            return True
        self.declared.add((self._namespace(stack), name))
        if static or any(s[2] for s in stack):
            self.local.add(name)
        else:
            self.free.add((self._namespace(stack), name))
        return True

    def _named(self, stmt, stack, brace):
        """Records the type, alias or variable that the statement before a
        '{' (brace) or a ';' at namespace scope declares."""
        stmt = drop_macro_calls(drop_templates(stmt)).strip()
        if not stmt or stmt[0] in ",:" or re.match(r"(friend|extern)\b", stmt):
            return
        namespace = self._namespace(stack)
        anonymous = any(s[2] for s in stack)
        alias = re.match(r"using\s+(\w+)\s*=", stmt)
        if alias or stmt.startswith("typedef"):
            # Aliases may be declared again to the same type: no clash
            # between files unless the types differ, but a name of the
            # namespace.
            name = alias.group(1) if alias else IDENTIFIER.findall(re.sub(r"\[[^\]]*\]", "", stmt))[-1]
            self.declared.add((namespace, name))
            if alias:
                self.aliases[(namespace, name)] = re.sub(r"\s+", "", stmt[alias.end():])
            return
        if stmt.startswith("using"):
            # A using-declaration may be repeated, but makes the name one of
            # this namespace (of file scope, in an anonymous one).
            used = re.match(r"using\s+(?:typename\s+)?[\w:]*::(\w+)\s*$", stmt)
            if used:
                self.used.add((namespace, used.group(1)))
            return
        m = re.match(r"(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:alignas\s*\([^)]*\)\s*)?"
                     r"(?:\[\[[^\]]*\]\]\s*)?(\w+)", stmt)
        if m:
            self.declared.add((namespace, m.group(1)))
            if brace and anonymous:
                self.local_other.add(m.group(1))
            return
        # A variable: the name before "=", "{", "(" or "[", or at the end.
        head = re.split(r"[=({\[]", stmt, maxsplit=1)[0]
        names = IDENTIFIER.findall(head)
        if len(names) < 2 or "::" in head.split(names[-1])[-1]:
            return
        self.declared.add((namespace, names[-1]))
        if anonymous or (re.search(r"\b(static|const|constexpr)\b", head)
                         and not re.search(r"\b(extern|inline)\b", head)):
            self.local_other.add(names[-1])


class Project:
    def __init__(self, include_dirs):
        self.include_dirs = [os.path.abspath(d) for d in include_dirs]
        self.units = {}
        self.includes = {}
        self.macros = {}
        self.resolved = {}
        self.alias_maps = {}
        self.quoted = {}
        self.names = {}
        self.seen = {}
        self.by_namespace = {}
        self.kept = {}           # path: ((mtime, size), Unit) of an earlier run
        self.kept_changed = False

    def unit(self, path):
        unit = self.units.get(path)
        if unit is None:
            stamp = file_stamp(path)
            kept = self.kept.get(path)
            if kept is not None and kept[0] == stamp:
                unit = kept[1]
            else:
                unit = Unit(path)
                self.kept[path] = (stamp, unit)
                self.kept_changed = True
            self.units[path] = unit
        return unit

    def load_kept(self, cache, stamp):
        """The scans an earlier run of the planner of that stamp kept in the
        cache file (each planned target of a configure reads most of the
        same headers, and so does each build folder of the tree)."""
        try:
            with open(cache, "rb") as f:
                kept = pickle.load(f)
            if kept.get("version") == CACHE_VERSION and kept.get("planner") == stamp:
                self.kept = kept["units"]
        except (OSError, EOFError, pickle.UnpicklingError, AttributeError, KeyError, TypeError):
            self.kept = {}

    def save_kept(self, cache, stamp):
        """Keeps the scans; a cache that cannot be written (a read-only
        tree) only leaves the next run to scan again."""
        if not self.kept_changed:
            return
        new = f"{cache}.{os.getpid()}.new"
        try:
            os.makedirs(os.path.dirname(os.path.abspath(cache)), exist_ok=True)
            with open(new, "wb") as f:
                pickle.dump({"version": CACHE_VERSION, "planner": stamp, "units": self.kept}, f,
                            pickle.HIGHEST_PROTOCOL)
            os.replace(new, cache)
        except OSError:
            try:
                os.remove(new)
            except OSError:
                pass

    def _names_of(self, path):
        """A file's names of file scope: those it declares, those its
        using-declarations bring, and its free functions' (any namespace)."""
        names = self.names.get(path)
        if names is None:
            unit = self.unit(path)
            declared = {n for ns, n in unit.declared if ns == ""}
            used = {n for ns, n in unit.used if ns == ""}
            names = self.names[path] = (declared, declared | used, {n for _, n in unit.free})
        return names

    def _declared_by_namespace(self, path):
        """A file's declared names by namespace, each list sorted."""
        found = self.by_namespace.get(path)
        if found is None:
            found = defaultdict(list)
            for ns, name in sorted(self.unit(path).declared):
                found[ns].append(name)
            found = self.by_namespace[path] = dict(found)
        return found

    def _seen_of(self, path):
        """The names of file scope a file and its headers declare, with its
        own file-local ones."""
        seen = self.seen.get(path)
        if seen is None:
            unit = self.unit(path)
            seen = set(unit.local | unit.local_other)
            for f in self.headers_of(path) | {path}:
                seen |= self._names_of(f)[0]
            self.seen[path] = seen
        return seen

    def headers_of(self, path):
        """The project headers a file includes, directly or through others."""
        if path not in self.includes:
            seen = set()
            todo = [path]
            while todo:
                p = todo.pop()
                for inc in self._quoted(p):
                    found = self._resolve(os.path.dirname(p), inc)
                    if found and found not in seen:
                        seen.add(found)
                        todo.append(found)
            self.includes[path] = seen
        return self.includes[path]

    def _quoted(self, path):
        """The quoted includes of a file; read alone (not the whole scan of
        a Unit) when only the includes are asked for."""
        if path in self.units:
            return self.units[path].quoted
        if path not in self.quoted:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    self.quoted[path] = INCLUDE.findall(f.read())
            except OSError:
                self.quoted[path] = []
        return self.quoted[path]

    def _resolve(self, folder, include):
        """The file a quoted include in that folder names, or None."""
        key = (folder, include)
        if key not in self.resolved:
            self.resolved[key] = None
            for root in [folder] + self.include_dirs:
                candidate = os.path.normpath(os.path.join(root, include))
                if os.path.isfile(candidate):
                    self.resolved[key] = candidate
                    break
        return self.resolved[key]

    def _one_way(self, a, b):
        """Why a clashes with what b brings along."""
        ua, ub = self.unit(a), self.unit(b)
        reasons = []
        own = self.headers_of(a) | {a}
        brought = (self.headers_of(b) | {b}) - own
        a_local = ua.local | ua.local_other
        # Names of file scope (or, for functions, of any namespace) that b
        # brings beside a's file-local ones.
        brought_global = set()
        for source in sorted(brought):
            declared, declared_or_used, free = self._names_of(source)
            brought_global |= declared
            met = (a_local & declared_or_used) | (ua.local & free)
            if source == b:
                met -= ub.local | ub.local_other   # file-local in both: said once, below
            if met:
                reasons += [f"{name}: file-local in {a}, declared in {source}" for name in sorted(met)]
        # "using namespace X" at file scope makes the names of X names of file
        # scope for the rest of the batch. A name that a (or a header it
        # brings in anew) uses becomes ambiguous, or for a function an
        # overload, when the batch gives it a second meaning: b opens X and X
        # has the name, or a opens X and b brings the name into X or into
        # file scope.
        opened = ub.using - ua.using
        if not opened and not ua.using:
            return reasons
        # Each reason below needs a name of namespace X, which one of the two
        # opens: only those names are looked at.
        namespaces = opened | ua.using
        token_sets = [ua.tokens] + [self.unit(h).tokens for h in self.headers_of(a) - self.headers_of(b)]
        seen = self._seen_of(a)
        everything = sorted(own | self.headers_of(b) | {b})
        for f in everything:
            by_namespace = self._declared_by_namespace(f)
            for ns, name in [(ns, n) for ns in sorted(namespaces & by_namespace.keys()) for n in by_namespace[ns]]:
                if name not in seen and name not in brought_global:
                    continue
                if not any(name in tokens for tokens in token_sets):
                    continue
                if ns in opened and name in seen:
                    reasons.append(f"{name}: a name of file scope for {a} and of namespace {ns} ({f}), "
                                   f"which {b} uses")
                elif ns in ua.using and f in brought and name in seen:
                    reasons.append(f"{name}: a name of file scope for {a} and of namespace {ns}, which it "
                                   f"uses, in {f}, which {b} brings")
                elif ns in ua.using and f in own and name in brought_global:
                    reasons.append(f"{name}: of namespace {ns} ({f}), which {a} uses, and of file scope "
                                   f"in what {b} brings")
        return reasons

    def macro_headers(self, path):
        """The macro-laden system headers a file includes, directly or
        through project headers."""
        if path not in self.macros:
            found = set()
            for f in self.headers_of(path) | {path}:
                found |= self.unit(f).macro_headers
            self.macros[path] = found
        return self.macros[path]

    def aliases_of(self, path):
        """The aliases a file sees: its own and its project headers'."""
        if path not in self.alias_maps:
            found = {}
            for f in sorted(self.headers_of(path)) + [path]:
                found.update(self.unit(f).aliases)
            self.alias_maps[path] = found
        return self.alias_maps[path]

    def clashes(self, a, b):
        """Why files a and b may not share a batch (empty when they may)."""
        ua, ub = self.unit(a), self.unit(b)
        for f in (a, b):
            for header in sorted(self.macro_headers(f)):
                return [f"{f} includes <{header}>, whose macros would reach the other files of its batch"]
        reasons = [f"{name}: file-local in both {a} and {b}"
                   for name in sorted((ua.local | ua.local_other) & (ub.local | ub.local_other))]
        aliases_a, aliases_b = self.aliases_of(a), self.aliases_of(b)
        reasons += [f"{name}: an alias of {aliases_a[(ns, name)]} for {a} and of {aliases_b[(ns, name)]} for {b}"
                    for ns, name in sorted(aliases_a.keys() & aliases_b.keys())
                    if aliases_a[(ns, name)] != aliases_b[(ns, name)]]
        return reasons + self._one_way(a, b) + self._one_way(b, a)

    def plan(self, sources, size):
        """Batches of at most size sources, in order, none holding a clash:
        each source goes into the first batch with room that it does not
        clash with."""
        batches = []
        for source in sources:
            for batch in batches:
                if len(batch) < size and not any(self.clashes(source, other) for other in batch):
                    batch.append(source)
                    break
            else:
                batches.append([source])
        return batches


def planned_batches(build_dir):
    """(target, batch number, [source files]) of every batch planned for the
    build (BUILD_DIR/unity-plans/<target>.txt)."""
    plans = os.path.join(build_dir, "unity-plans")
    for f in sorted(os.listdir(plans)) if os.path.isdir(plans) else []:
        if not f.endswith(".txt"):
            continue
        batches = defaultdict(list)
        with open(os.path.join(plans, f), encoding="utf-8") as text:
            for line in text:
                number, source = line.rstrip("\n").split(" ", 1)
                batches[int(number)].append(source)
        for number, sources in sorted(batches.items()):
            yield f[:-4], number, sources


def main(argv):
    if not argv or argv[0] not in ("plan", "check"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, rest = argv[0], argv[1:]
    include_dirs, positional, size, cache = [], [], 8, None
    args = iter(rest)
    for a in args:
        if a == "--include":
            include_dirs.append(next(args))
        elif a == "--batch-size":
            size = int(next(args))
        elif a == "--cache":
            cache = next(args)
        else:
            positional.append(a)
    project = Project(include_dirs)
    stamp = planner_stamp() if cache else None
    if cache:
        project.load_kept(cache, stamp)
    if mode == "plan":
        plan_file, sources = positional[0], [os.path.normpath(os.path.abspath(s)) for s in positional[1:]]
        lines = []
        for number, batch in enumerate(project.plan(sources, size)):
            lines += [f"{number} {source}\n" for source in batch]
        os.makedirs(os.path.dirname(os.path.abspath(plan_file)), exist_ok=True)
        with open(plan_file, "w", encoding="utf-8") as f:
            f.writelines(lines)
        if cache:
            project.save_kept(cache, stamp)
        return 0
    build_dir = positional[0]
    found = []
    for target, number, files in planned_batches(build_dir):
        for i, a in enumerate(files):
            for b in files[i + 1:]:
                for reason in project.clashes(a, b):
                    line = f"{target}, batch {number}: {reason}"
                    if line not in found:
                        found.append(line)
                        print(line)
    if found:
        print("Files that clash must not share a unity batch. The build keeps them apart when it is "
              "configured (cmake/Unity.cmake): run cmake again, or give one of the names another name.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
