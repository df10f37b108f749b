#!/usr/bin/env python3
"""check_manual.py PROGRAM MANPAGE: every option `PROGRAM --help` prints is
documented in the manual page.

An option added to the command line and to --help but forgotten in
data/ledgerlift.1 would leave packagers and `man ledgerlift` readers with
an outdated page; this check turns that into a failing test.

Options are taken from the option lines of --help: a line that is indented
and begins with a dash contributes its leading tokens ("-h, --help" gives
-h and --help, "--target NAME|NUMBER" gives --target, "--" gives --). The
page's source is compared after its groff escapes are undone (\\- is a
dash, font changes vanish), and an option counts only as a whole word, so
"--help" on the page does not stand in for a missing "-h".

Exit status: 0 when every option is on the page, 1 when some are missing
(they are listed) or --help could not be read, 2 for a wrong command line.
"""

import os
import re
import subprocess
import sys
import tempfile

# A token that is an option: "-h", "--target", "--date-format", or "--".
OPTION_TOKEN = re.compile(r"^(--?[A-Za-z0-9][A-Za-z0-9-]*|--)$")
# An indented line whose first character is a dash.
OPTION_LINE = re.compile(r"^\s+-")


def help_text(program):
    """The program's --help, run as a user without settings and display."""
    # It runs in a folder of its own, so a relative path is made absolute
    # first; a bare name is looked up on PATH as usual.
    if os.sep in program:
        program = os.path.abspath(program)
    with tempfile.TemporaryDirectory(prefix="ledgerlift-manual-") as home:
        env = dict(os.environ)
        env["HOME"] = home
        env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
        env["QT_QPA_PLATFORM"] = "offscreen"
        # The page documents the English text.
        env["LC_ALL"] = "C.UTF-8"
        env.pop("LANGUAGE", None)
        try:
            run = subprocess.run([program, "--help"], env=env, cwd=home,
                                 stdin=subprocess.DEVNULL,
                                 capture_output=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired) as error:
            sys.exit(f"check_manual: cannot run {program} --help: {error}")
    if run.returncode != 0:
        sys.stderr.write(run.stderr.decode("utf-8", "replace"))
        sys.exit(f"check_manual: {program} --help ended with {run.returncode}")
    return run.stdout.decode("utf-8", "replace")


def options_of(text):
    """The options of --help's option lines, in the order printed."""
    found = []
    for line in text.splitlines():
        if not OPTION_LINE.match(line):
            continue
        # "-h, --help   show this text": the options come first, separated
        # by commas; the first word that is no option (a value's name or
        # the description) ends them.
        for word in line.split():
            token = word.rstrip(",")
            if not OPTION_TOKEN.match(token):
                break
            if token not in found:
                found.append(token)
    return found


def page_text(path):
    """The page's source with the escapes that hide plain text undone."""
    with open(path, encoding="utf-8") as page:
        text = page.read()
    # Comments are no documentation.
    text = re.sub(r'^\.\\".*$', "", text, flags=re.MULTILINE)
    text = re.sub(r'\\".*$', "", text, flags=re.MULTILINE)
    text = text.replace("\\-", "-")
    # Font changes: \fB, \fI, \fR, \fP, \f(BI, \f[CR].
    text = re.sub(r"\\f(\[[^\]]*\]|\(..|.)", "", text)
    # Zero-width characters and the hyphenation marks.
    text = re.sub(r"\\[&%c|^]", "", text)
    return text


def documented(option, text):
    """True when `option` stands on the page as a word of its own."""
    pattern = r"(?<![\w-])" + re.escape(option) + r"(?![\w-])"
    return re.search(pattern, text) is not None


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: check_manual.py PROGRAM MANPAGE\n")
        return 2
    program, manpage = argv[1], argv[2]
    options = options_of(help_text(program))
    # Reading no option at all means --help changed its layout, not that
    # the page is complete.
    if "--help" not in options:
        sys.stderr.write(f"check_manual: no option lines found in {program} --help\n")
        return 1
    try:
        text = page_text(manpage)
    except OSError as error:
        sys.stderr.write(f"check_manual: cannot read {manpage}: {error}\n")
        return 1
    missing = [o for o in options if not documented(o, text)]
    if missing:
        sys.stderr.write(f"check_manual: {manpage} lacks options that --help lists:\n")
        for option in missing:
            sys.stderr.write(f"  {option}\n")
        return 1
    print(f"check_manual: all {len(options)} options of --help are in {manpage}: "
          + " ".join(options))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
