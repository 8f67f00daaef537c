// The table of vellumark-cli's commands and the help made from it.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>

#include "cli/Arguments.h"
#include "cli/Commands.h"

namespace vm::cli {

namespace {

// Keeps the commands of vellumark-cli in one constant table, and makes the help, the lookup by
// name and the usage errors from it. A row carries a command's texts together with the function
// that runs it. FindCommand finds the row; PrintHelp lists all rows, PrintCommandHelp prints one
// in full, and UsageError quotes one on standard error. The help command is itself a row, so its
// function is declared ahead of the table, while its body further down uses the lookup that reads
// the table. Nothing here changes after start-up, so no call has to come before another.
int RunHelp(const std::vector<std::string>& args);

// Option lines: two spaces, the option, its text from column 18.
constexpr const char* HelpOptionLine =
    "  -q, --quiet     Print only what is wrong.\n"
    "  --color[=WHEN]  Colours on standard output: auto (on a terminal, unless\n"
    "                  NO_COLOR is set; the default), always or never.\n"
    "  -h, --help      Show this help.\n";

// A row holds, in order: the name, the arguments as the usage line shows them, a one-line summary,
// the details, the lines of the command's own options, and the function. Details and options must
// end in a newline, because PrintCommandHelp goes straight on after them; the summary must not,
// because PrintHelp adds one. An empty options text is fine, since the common options are printed
// after it. The order of the rows is the order of the general help, and names must differ, as the
// lookup stops at the first match.
constexpr Command Commands[] = {
    {"resave", "[DIR]", "Load the game as the desktop program does and write every file back.",
     "Loads the game in DIR as the desktop program's start-up does and writes it\n"
     "back as its shutdown does: an empty folder gets all seven files, with the\n"
     "default internal messages in Project.Int. A file that could not be read\n"
     "completely is first kept beside itself as <name>.bak (<name>.bak.1, .bak.2...\n"
     "when an earlier backup is there) before it is rewritten.\n"
     "A folder that a running Vellumark holds is left alone.\n",
     "", RunResave},
    {"dump", "[DIR] [--encoding E]", "Print a readable listing of the whole game; writes nothing.",
     "Prints a readable listing of the game in DIR: settings, words, locations\n"
     "with their exits, objects with all their fields, messages, internal messages\n"
     "and the action tables with each entry's keys and condacts. Writes nothing (a\n"
     "missing Project.Int is listed with its default texts but not created).\n"
     "The listing is UTF-8 text.\n",
     "  --encoding E    utf-8 (default), or raw for the game's own bytes\n"
     "                  (Windows-1252) as the game files hold them.\n",
     RunDump},
    {"play",
     "[DIR] [--width N] [--trace FILE] [--seed N] [--explain] [--break STOP]... [--encoding E]",
     "Play the game on the terminal, one typed line per line of input.",
     "Plays the game in DIR as the Test window does. Each line of standard input\n"
     "is one line typed by the player, in UTF-8: letters are turned into capitals,\n"
     "and a character the game's character set lacks is left out and named on\n"
     "standard error (status 1). The game's output goes to standard output as\n"
     "plain UTF-8 lines. A QUIT, END or ANYKEY box is written as its caption and\n"
     "text, and the next input line answers it (y/yes or n/no for QUIT and END). A\n"
     "game that the Test button would refuse is refused with its reason. A game\n"
     "that could not be read completely is played as far as it was read, and the\n"
     "status is 1. Playing never writes to the project. On a terminal (not a pipe)\n"
     "lines are typed with line editing and history, a key answers a box (y or n\n"
     "for QUIT and END) and ends a PAUSE, and the output wraps at its width.\n",
     "  --width N       Wrap the output at N columns (default: the terminal's width\n"
     "                  on a terminal, else no wrapping).\n"
     "  --trace FILE    Write every debug trace line to FILE (- for standard\n"
     "                  output; a file is put in place when play ends, until\n"
     "                  then it keeps the previous trace).\n"
     "  --seed N        Make CHANCE and RANDOM repeat from run to run.\n"
     "  --explain       Before each output line, a line \"# ...\" naming what wrote\n"
     "                  it: table, entry and condact (counted from 1, as View\n"
     "                  Entries lists them), or the turn cycle's own step.\n"
     "  --break STOP    At each stop, lines \"# ...\" with the game's state: where\n"
     "                  it is (turn, step, tables, entry, condact), the words,\n"
     "                  what changed since the last stop, the flags that are not\n"
     "                  0, the bulbs that are on and where each object is. STOP\n"
     "                  is entry T:E, condact T:E:C (counted from 1), flag N or\n"
     "                  flag N=V (changing, to V), bulb N or bulb N=0|1, object\n"
     "                  N (moving), location N (the player entering it) or\n"
     "                  message N (shown). Give it again for more.\n"
     "  --encoding E    utf-8 (default), or raw for the game's own bytes\n"
     "                  (Windows-1252) as the game files hold them.\n",
     RunPlay},
    {"test",
     "[DIR] [FILE...] [-j N] [--trace] [--junit FILE] [--bless] [--coverage] "
     "[--coverage-html DIR] [--format text|json] [--encoding E]",
     "Run the game's transcript tests and say which pass.",
     "Plays every transcript test of the game in DIR (the .vmt files of DIR/tests),\n"
     "or the FILEs named (- for standard input), each as a new game, several at\n"
     "once. Without DIR, named FILEs are played on the game they belong to: the\n"
     "folder above their tests folder. Prints one line per file (PASS  FILE,\n"
     "FILE:LINE: FAIL: at which turn, FILE:LINE: ERROR: what is wrong) and a\n"
     "summary; for a failure, the typed line and a diff of the expected against\n"
     "the actual reply, and the checks that do not hold. Exit status 0 when every\n"
     "file passes, 1 when one fails or cannot be read, or the game cannot be read.\n",
     "  -j N            Run N files at once (default: one per core).\n"
     "  --trace         Show the debug trace of a failing turn.\n"
     "  --junit FILE    Write a JUnit XML report to FILE; a game that cannot be read\n"
     "                  gives a report with one error that says why.\n"
     "  --bless         Write the game's replies into the turns whose reply no\n"
     "                  longer matches; the rest of each file stays as written.\n"
     "  --coverage      After the run, print what all the files together reached:\n"
     "                  entries run and whose conditions held, locations, exits,\n"
     "                  messages, objects and words, and what was never reached.\n"
     "  --coverage-html DIR\n"
     "                  Write the same as HTML pages into DIR.\n"
     "  --format F      text (default) or json: one document with each file's\n"
     "                  result and the counts.\n"
     "  --encoding E    utf-8 (default), or raw for the game's own bytes\n"
     "                  (Windows-1252) as the game files hold them.\n",
     RunTest},
    {"explore",
     "[DIR] [--goal GOAL] [--max-states N] [--max-depth D] [-j N] [--seed N] "
     "[--walkthrough FILE] [--format text|json] [--encoding E]",
     "Search the game's states for its walkthrough, dead ends and dead logic.",
     "Plays the game in DIR breadth first from its start, typing in every state\n"
     "the lines made from the game itself (the words its entries are keyed on and\n"
     "the movement words of its exits), and tells states apart exactly. Reports\n"
     "the shortest walkthrough to GOAL, every state from which GOAL can no longer\n"
     "be reached (grouped by the line after which it could not), and every entry,\n"
     "location and message as reached (with the shortest way there), never\n"
     "reached (only when the whole state space was searched) or not reached within\n"
     "the budget. GOAL is one of: end (any END), message N, flag N OP V (OP one of\n"
     "= != < >), at N, carrying N; the default is end. On a terminal a progress\n"
     "line on standard error redraws itself. Exit status 0 when GOAL was reached\n"
     "and no dead end was found, 1 when GOAL was not reached, a dead end was\n"
     "found, or the game or the walkthrough cannot be read or written.\n",
     "  --goal GOAL     What the walkthrough reaches (default: end).\n"
     "  --max-states N  Keep at most N states (default: 1000000).\n"
     "  --max-depth D   Play at most D lines from the start (default: no limit).\n"
     "  -j N            Search on N threads (default: one per core).\n"
     "  --seed N        The seed of CHANCE and RANDOM (default: 0), as a test's\n"
     "                  @seed: the search plays the numbers that seed draws.\n"
     "  --walkthrough FILE\n"
     "                  Write the walkthrough as a transcript test to FILE.\n"
     "  --format F      text (default) or json: one document with the goal, the\n"
     "                  walkthrough, the dead ends and every verdict.\n"
     "  --encoding E    utf-8 (default), or raw for the game's own bytes\n"
     "                  (Windows-1252) as the game files hold them.\n",
     RunExplore},
    {"export", "[DIR] [-o FILE]", "Write the whole game as one UTF-8 text.",
     "Writes the game in DIR as one text (see docs/TEXT-FORMAT.md) to standard\n"
     "output or FILE: settings, words, locations with their exits, objects,\n"
     "messages, internal messages and tables with their entries as entry texts.\n"
     "What the text cannot carry is named on standard error (status 1). A game\n"
     "that could not be read completely is not exported (status 1).\n",
     "  -o FILE         Write the text to FILE instead of standard output (- for\n"
     "                  standard output).\n",
     RunExport},
    {"import", "FILE [DIR] [--force]", "Make the seven project files from a game text.",
     "Reads the game text FILE (- for standard input) through the checks of the\n"
     "editors and the entry compiler and writes the seven project files into DIR.\n"
     "A text that is wrong is refused with every error found, each as\n"
     "FILE:LINE: error: TEXT, and nothing is written. DIR must hold no game unless\n"
     "--force is given; a folder that a running Vellumark holds is left alone.\n",
     "  --force         Replace the game that DIR holds.\n", RunImport},
    {"show", "FILE", "Print one project file as text (for git diff).",
     "Prints the project file FILE (one of the seven, or a copy of one) in the\n"
     "text form of a game, so that git diff can show the binary files readably\n"
     "through a textconv entry. Any other file is printed unchanged (status 0).\n",
     "", RunShow},
    {"check",
     "[DIR] [--format text|json|gcc] [--error=NAME] [--ignore=NAME] [--spelling "
     "[--language LANG]]",
     "Report what is wrong with the game before it is played.",
     "Reads the game in DIR and writes one line per problem found, in the form\n"
     "compilers use: FILE: ELEMENT: SEVERITY: TEXT [check-name]. Errors are\n"
     "references that lead nowhere (no start location, an exit, message, object,\n"
     "location or table that does not exist, a flag beyond 256, an entry key that\n"
     "is no word); warnings are parts of the game that can never come into play\n"
     "(unreachable locations, entries that never run, tables nothing runs); notes\n"
     "are one-way exits, unused messages and words, objects without a noun. A file\n"
     "that could not be read completely comes first; the rest is still checked.\n"
     "Files are named as they are spelt on disk. Exit status 0 when there is no\n"
     "error, 1 with an error or a file that could not be read completely, or when\n"
     "DIR holds no game. Writes nothing.\n",
     "  --format F      text (default); json; or gcc: TEXT:LINE: SEVERITY: ELEMENT:\n"
     "                  TEXT [check-name], naming the line of the element in the\n"
     "                  text that export writes, as the file game.txt in DIR.\n"
     "  --error=NAME    Report the findings of check NAME as errors.\n"
     "  --ignore=NAME   Leave out the findings of check NAME.\n"
     "  --spelling      Check the spelling of every text the player reads too, with\n"
     "                  hunspell's en_US dictionary: one note (check spelling) per\n"
     "                  misspelt word, with suggestions. The vocabulary, the object\n"
     "                  names and the words listed in DIR/Project.words are known.\n"
     "  --language LANG With --spelling, check with the dictionary LANG (de_DE,\n"
     "                  en_GB...) of /usr/share/hunspell instead.\n",
     RunCheck},
    {"map", "[DIR] [--format dot|svg|png] [--from N --depth D] [-o FILE]",
     "Draw the map of locations and exits.",
     "Writes the map of the game in DIR, laid out by Graphviz: each location a box\n"
     "with its number and the first words of its text, each exit an arrow labelled\n"
     "with its movement word at the end it leaves from. A two-way pair of exits is\n"
     "one solid line with two arrow heads, a one-way exit a dashed arrow; up and\n"
     "down are blue. Locations that neither the start nor a GOTO reaches are grey;\n"
     "the start has a thick border; an exit to a location that does not exist\n"
     "leads to a red dashed box. A game of more than 2,000 locations is drawn in\n"
     "part, around the start, and so is a part asked for that holds more; standard\n"
     "error says so. Writes nothing to DIR.\n",
     "  --format F      dot (the graph, default), svg or png (laid out).\n"
     "  --from N        Draw only the part around location N (exits counted\n"
     "                  either way; 3 exits deep unless --depth says).\n"
     "  --depth D       Draw only the locations within D exits of N (without\n"
     "                  --from: of the start location).\n"
     "  -o FILE         Write to FILE instead of standard output (- for standard\n"
     "                  output; png is not written to a terminal).\n",
     RunMap},
    {"publish", "[DIR] [-o FILE] [--title TEXT]",
     "Write the game as one web page that plays it in a browser.",
     "Writes the game in DIR as one self-contained HTML file that plays it in a\n"
     "web browser, opened from the file itself: the seven project files, the\n"
     "runtime (compiled to WebAssembly from the same sources as the Test window)\n"
     "and the page, with no network, font or script from elsewhere. The page\n"
     "offers Undo, saving in the browser or as a file, and a transcript. A game\n"
     "that cannot be read completely, or that the Test button would refuse, is\n"
     "not published. FILE may not be one of the game's own files. Writes nothing\n"
     "to DIR unless FILE is there.\n",
     "  -o FILE         Write the page to FILE (default: the folder's name with\n"
     "                  .html, in the working directory).\n"
     "  --title TEXT    The page's title (default: the folder's name).\n",
     RunPublish},
    {"find",
     "[DIR] PATTERN [--whole-word] [--match-case] [--regex] [--in=PARTS] [--uses=ELEMENT] "
     "[--sets=ELEMENT] [--reads=ELEMENT] [--encoding E]",
     "Find a text, or the uses of an element, across the whole game.",
     "Prints every place of the game in DIR that holds PATTERN, one line each: the\n"
     "element, the line of its text (or the condact of an entry) and that line.\n"
     "It looks in the words, location texts, object names, present strings and\n"
     "descriptions, messages, internal messages and entries (their keys read as\n"
     "\"OPEN DOOR\", their condacts as \"MES 12\"). A word found brings every\n"
     "entry and object that uses it. Letters match in either case unless\n"
     "--match-case is given. With --uses, --sets or --reads there is no PATTERN:\n"
     "the entries that name ELEMENT are listed instead (location N also lists\n"
     "the exits that lead there and the objects that start there). ELEMENT is\n"
     "location N, message N, intmess N, object N, table N, flag N, bulb N or\n"
     "word W. Exit status 0 when something was found, 1 when nothing was or a\n"
     "file could not be read completely. Writes nothing.\n",
     "  -w, --whole-word\n"
     "                  Match whole words only.\n"
     "  -c, --match-case\n"
     "                  Tell capitals from small letters.\n"
     "  -E, --regex     PATTERN is a regular expression (ECMAScript, without\n"
     "                  back-references), matched within one line.\n"
     "  --in=PARTS      Look only in PARTS, a comma-separated list of words,\n"
     "                  locations, objects, messages, intmessages, entries.\n"
     "  --uses=ELEMENT  List the condacts that name ELEMENT.\n"
     "  --sets=ELEMENT  List the condacts that set flag or bulb ELEMENT.\n"
     "  --reads=ELEMENT List the condacts that read flag or bulb ELEMENT.\n"
     "  --encoding E    utf-8 (default), or raw for the game's own bytes\n"
     "                  (Windows-1252) as the game files hold them.\n",
     RunFind},
    {"index", "[DIR] [--format text|json] [--encoding E]",
     "Print an index of the game: counts, text words, flags and who uses them.",
     "Prints an index of the game in DIR: the counts of words by type, locations,\n"
     "exits, objects by kind, messages, entries per table and each condact used;\n"
     "the words of the texts the player reads, the most used first; the largest\n"
     "and emptiest texts; the objects by where they start; every flag and bulb\n"
     "with the entries that set and read it; the messages no entry prints and\n"
     "the words no entry or object uses. Writes nothing.\n",
     "  --format F      text (default) or json (always UTF-8).\n"
     "  --encoding E    utf-8 (default), or raw for the game's own bytes\n"
     "                  (Windows-1252) as the game files hold them.\n",
     RunIndex},
    {"help", "[COMMAND]", "Show this help, or the help of COMMAND.",
     "Shows the help of vellumark-cli, or the help of COMMAND.\n", "", RunHelp},
};

// Shared by the general help and the help of each command. The numbers are written out as text,
// not made from the Exit constants, so a change to those constants or to when a command returns
// them has to be repeated here. Commands with a finer rule, such as find answering 1 when nothing
// was found, explain it in their own details.
constexpr const char* ExitStatusHelp =
    "Exit status:\n"
    "  0  success\n"
    "  1  the command ran and found a problem: a game that could not be read\n"
    "     completely (the reason on standard error), an error the command looks\n"
    "     for (a failing test, an error of check), a file that cannot be read or\n"
    "     written, a game that cannot be played, a folder held by a running\n"
    "     Vellumark\n"
    "  2  a usage error: an unknown command or option, a bad option value, more\n"
    "     than one DIR, a DIR that is not a folder; nothing was done\n";

// Describes the forms that ParseArguments accepts, so the two must change together. For example
// "-j4" is split there after its second character into "-j" and "4", "--format=json" at its first
// =, and after "--" an argument such as "-old.txt" is read as a name. The text is printed by both
// help functions, which add the blank line after it themselves.
constexpr const char* ConventionsHelp =
    "An option's value may follow it after = (--format=json as well as --format\n"
    "json), a one-letter option's value directly (-j4 as well as -j 4); -- ends\n"
    "the options, so that a name after it may begin with -. A FILE\n"
    "to read may be - for standard input, an output FILE - for standard output.\n"
    "Messages go to standard error and begin with 'vellumark-cli COMMAND:';\n"
    "diagnostics begin with FILE:LINE: or FILE: as compilers write them.\n";

// Runs the help command: without a name it prints the general help, with one the help of that
// command. Help goes to standard output because it was asked for, while a wrong request goes to
// standard error through UsageError with the status for usage errors.
int RunHelp(const std::vector<std::string>& all) {
    // The list of own options is empty, so only the common ones, -q and --color, get through; any
    // other option is refused as unknown.
    const std::optional<ParsedArguments> parsed = ParseArguments("help", all, {});
    if (!parsed) return ExitUsage;
    // A reference into `parsed`, which lives to the end of the function, so no copy is needed.
    const std::vector<std::string>& args = parsed->positional;
    // Tested before the name is looked up, so "help map check" is refused as a whole and does not
    // print the help of map.
    if (args.size() > 1) return UsageError("help", "more than one COMMAND");
    // Must come before args[0] is read below, which needs at least one argument.
    if (args.empty()) {
        PrintHelp(std::cout);
        return ExitOk;
    }
    const Command* command = FindCommand(args[0]);
    // The error is reported as one of help, not of the name that was typed, because that name has
    // no row to take a usage line from. "help chek" therefore prints "vellumark-cli help: unknown
    // command 'chek'" followed by the usage of help.
    if (!command) return UsageError("help", "unknown command '" + args[0] + "'");
    // The pointer is known to be set here, as the line above has returned for a name without a
    // row.
    PrintCommandHelp(std::cout, *command);
    return ExitOk;
}

}  // namespace

// The span views the table itself and copies nothing. The table lives as long as the program, so
// the span and pointers to its rows may be kept.
std::span<const Command> AllCommands() {
    return Commands;
}

// Finds a command by its exact name: capitals count and a shortened name does not match, so
// neither "Check" nor "che" finds check. The answer is nullptr for an unknown or empty name, and
// callers must test for it before using the row.
const Command* FindCommand(std::string_view name) {
    // The name on the right is a string_view, so == compares the characters and not two addresses.
    const auto it = std::find_if(std::begin(Commands), std::end(Commands),
                                 [&](const Command& c) { return c.name == name; });
    // &*it turns the iterator into a plain pointer to the row in the table; the end position has
    // no row and must not be dereferenced.
    return it == std::end(Commands) ? nullptr : &*it;
}

// Writes the general help: usage, what a game and an output file are, the commands, the options,
// and the conventions and exit statuses that each command's help repeats. The stream is the
// caller's choice, and whether the writing succeeded is left in that stream's state.
void PrintHelp(std::ostream& out) {
    out << "Usage: vellumark-cli COMMAND [ARGUMENTS]\n"
           "       vellumark-cli --help | --version\n\n"
           "Works on a Vellumark game without its windows. A game is the seven project\n"
           "files in a folder: DIR, or the working directory when DIR is left out.\n\n"
           "An output file (-o, --trace, --junit, --coverage-html, --walkthrough) is\n"
           "written beside itself and renamed over its name, exactly the name given and\n"
           "never through a link; one that names a file of the game (a project file in\n"
           "any case, its lock, a .bak, a test being read) is refused before anything is\n"
           "read. A failed write to standard output ends a command with status 1.\n\n"
           "Commands:\n";
    // Each row gives two lines, so a new command appears here without further work. For export
    // they are "  export [DIR] [-o FILE]" and, indented by six spaces, "Write the whole game as
    // one UTF-8 text."
    for (const Command& c : Commands)
        out << "  " << c.name << " " << c.arguments << "\n      " << c.summary << "\n";
    // These lines are written out here instead of using HelpOptionLine, because the program called
    // without a command has a different set: --version is listed, while --quiet and --color belong
    // to the commands. A change to the wording of -h has to be made in both places.
    out << "\nOptions:\n"
           "  -h, --help      Show this help; after a command, that command's help.\n"
           "  -v, --version   Print the version and exit.\n\n"
        << ConventionsHelp << "\n"
        << ExitStatusHelp;
}

// Writes the full help of one command. The row is taken by reference and must be a real one, so
// callers look the name up first and deal with nullptr themselves.
void PrintCommandHelp(std::ostream& out, const Command& command) {
    // The details end in a newline, so the one before "Options:" makes the blank line between
    // them. The command's own options come first and the common ones follow directly. For show,
    // whose options text is empty, only -q, --color and -h are listed.
    out << "Usage: vellumark-cli " << command.name << " " << command.arguments << "\n\n"
        << command.details << "\nOptions:\n"
        << command.options << HelpOptionLine << "\n"
        << ConventionsHelp << "\n"
        << ExitStatusHelp;
}

// Reports a wrong command line on standard error and answers ExitUsage, so that a command can
// write "return UsageError(...)". Helpers such as ParseArguments drop the number and answer
// nullopt or false, after which the command returns the status itself. It prints and does not end
// the program, so the caller must still stop.
int UsageError(std::string_view command, const std::string& why) {
    // The usage line comes from the same row as the help, so the two cannot differ.
    const Command* c = FindCommand(command);
    if (c) {
        // The name is printed from the row and not from `command`, which is a string_view and need
        // not end in a null character as %s requires. For map with two folders the first line is
        // "vellumark-cli map: more than one DIR", then come its usage and the hint to
        // "vellumark-cli help map".
        std::fprintf(stderr,
                     "vellumark-cli %s: %s\nUsage: vellumark-cli %s %s\n"
                     "Try 'vellumark-cli help %s' for more information.\n",
                     c->name, why.c_str(), c->name, c->arguments, c->name);
    } else {
        // Taken when `command` has no row, for instance when it is empty. The name itself is not
        // printed, so `why` has to mention it if the user is to see it, and the hint leads to the
        // general help.
        std::fprintf(stderr,
                     "vellumark-cli: %s\nUsage: vellumark-cli COMMAND [ARGUMENTS]\n"
                     "Try 'vellumark-cli --help' for more information.\n",
                     why.c_str());
    }
    // The same status in both cases, so a script can tell a wrong call from a problem found in the
    // game.
    return ExitUsage;
}

}  // namespace vm::cli
