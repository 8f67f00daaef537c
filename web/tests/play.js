// Plays a published game's files through the web player as `vellumark-cli play` plays a folder:
// the player's lines from standard input, the printed lines and boxes on standard output.
//   node play.js WASM DIR [--width N] [--seed N] < lines
// Also a module: playSession(game, files, input, width, seed) answers the printed text.
"use strict";
const fs = require("fs");
const path = require("path");
const { VellumarkGame } = require("../player-core.js");

const FileNames = ["PROJECT.MSC", "Project.Vcb", "Project.Loc", "Project.Msg", "Project.Obj",
                   "Project.Int", "Project.Tab"];

// The seven files of a folder, matched without regard to case; null for a missing one.
function readGame(dir) {
  const names = fs.readdirSync(dir);
  return FileNames.map((wanted) => {
    const found = names.filter((n) => n.toLowerCase() === wanted.toLowerCase()).sort();
    const name = found.includes(wanted) ? wanted : found[0];
    return name ? new Uint8Array(fs.readFileSync(path.join(dir, name))) : null;
  });
}

function playSession(game, files, input, width, seed) {
  const out = [];
  const opened = game.open(files, width, seed);
  if (!opened.ok) return "refused: " + opened.message + "\n";
  const lines = input.split("\n");
  if (lines.length && lines[lines.length - 1] === "") lines.pop();
  let next = 0;
  const nextLine = () => {
    if (next >= lines.length) return null;
    let l = lines[next++];
    if (l.endsWith("\r")) l = l.slice(0, -1);
    return l;
  };
  let step = game.start();
  for (;;) {
    out.push(...step.lines);
    const w = step.wait;
    if (w.kind === "box" || w.kind === "key") {
      out.push(w.caption, ...w.text);
      let answer = -1;
      for (let l = nextLine(); l !== null; l = nextLine()) {
        answer = game.lineAnswer(w.buttons, l);
        if (answer >= 0) break;
      }
      if (answer < 0) answer = w.buttons === "yesno" ? 3 : game.lineAnswer(w.buttons, "");
      step = game.answer(answer);
      continue;
    }
    if (w.kind === "pause") { step = game.answer(0); continue; }
    if (w.kind === "ended") break;
    const l = nextLine();
    if (l === null) break;
    if (l === "") { step = { wait: w, lines: [] }; continue; }
    step = game.type(l);
  }
  out.push(...game.flush());
  return out.map((l) => l + "\n").join("");
}

module.exports = { readGame, playSession, FileNames };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name) => {
    const i = args.indexOf(name);
    return i >= 0 ? Number(args[i + 1]) : null;
  };
  (async () => {
    const game = await VellumarkGame.create(fs.readFileSync(args[0]));
    const input = fs.readFileSync(0, "utf8");
    process.stdout.write(playSession(game, readGame(args[1]), input, option("--width") || 0,
                                     option("--seed")));
  })();
}
