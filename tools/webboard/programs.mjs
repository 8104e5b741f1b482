// programs.mjs - the sample programs as samples/PROGRAMS lists them, each
// with the "key: value" lines of its samples/NAME/program.txt.
import fs from 'fs';
import path from 'path';
import { fileURLToPath } from 'url';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// [{ name, about, 'bench-key', ... }] in the list's order; a program without
// a program.txt has its name alone.
export function samplePrograms() {
  const names = fs.readFileSync(path.join(top, 'samples/PROGRAMS'), 'utf8')
    .split('\n').filter((l) => /^[a-z0-9_]+$/.test(l));
  return names.map((name) => {
    const info = { name };
    const file = path.join(top, 'samples', name, 'program.txt');
    if (fs.existsSync(file)) {
      for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        const m = /^([a-z-]+):\s*(.*)$/.exec(line);
        if (m) info[m[1]] = m[2];
      }
    }
    return info;
  });
}
