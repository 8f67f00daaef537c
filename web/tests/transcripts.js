// Every transcript test of the sample game and the Cloak of Darkness, and the sample game's
// walkthrough, played through the web player and through vellumark-cli play with the test's
// seed and width: both must print the same. (vellumark-cli test passes the same files, so
// their replies hold in the browser too.)
//   node transcripts.js CLI WASM EXAMPLES
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const { VellumarkGame } = require("../player-core.js");
const { readGame, playSession } = require("./play.js");

const [cli, wasm, examples] = process.argv.slice(2);

// The lines a transcript types, with its seed and width.
function typedLines(file) {
  const t = { lines: [], seed: 0, width: 0 };
  for (const l of fs.readFileSync(file, "utf8").split(/\r\n|\n|\r/)) {
    const directive = /^@(seed|width)\s+(\d+)\s*$/.exec(l);
    if (directive && t.lines.length === 0) t[directive[1]] = Number(directive[2]);
    else if (l.startsWith("> ")) t.lines.push(l.slice(2));
    else if (l === ">") t.lines.push("");
  }
  return t;
}

(async () => {
  const player = await VellumarkGame.create(fs.readFileSync(wasm));
  const runs = [];
  for (const game of ["sample-game", "cloak"]) {
    const dir = path.join(examples, game, "tests");
    for (const f of fs.readdirSync(dir).filter((n) => n.endsWith(".vmt")).sort())
      runs.push({ dir: path.join(examples, game), file: path.join(dir, f), ...typedLines(path.join(dir, f)) });
  }
  const walkthrough = fs.readFileSync(path.join(examples, "sample-game.transcript"), "utf8");
  runs.push({ dir: path.join(examples, "sample-game"), file: "sample-game.transcript",
              lines: walkthrough.split("\n").filter((l) => l), seed: 0, width: 0 });
  let failed = 0;
  for (const r of runs) {
    const input = r.lines.map((l) => l + "\n").join("");
    const args = ["play", r.dir, "--seed", String(r.seed)];
    if (r.width) args.push("--width", String(r.width));
    const expected = execFileSync(cli, args, { input, encoding: "utf8" });
    const actual = playSession(player, readGame(r.dir), input, r.width, r.seed);
    const same = actual === expected;
    if (!same) ++failed;
    console.log(`${same ? "SAME" : "DIFFERS"} ${path.relative(examples, r.file)} (${r.lines.length} lines)`);
  }
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
