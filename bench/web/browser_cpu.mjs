// The browser's CPU as the benchmarks read it from /proc (Linux).
import fs from 'node:fs';

// CPU seconds so far of the browser's renderer and GPU processes under the chromedriver of driverPid;
// gpuThreads: the GPU process's by thread name besides (threads of one name summed).
export function browserCpu(driverPid) {
  const tick = 100;  // USER_HZ on Linux
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parent = new Map();
  for (const pid of all) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (e) { /* gone */ }
  }
  const under = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p)) if (p === driverPid) return true;
    return false;
  };
  const cpu = { renderer: 0, gpu: 0, gpuThreads: {} };
  const seconds = (stat) => {
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return (Number(fields[11]) + Number(fields[12])) / tick;
  };
  for (const [pid] of parent) {
    if (!under(pid)) continue;
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const kind = cmd.includes('--type=renderer') ? 'renderer' : cmd.includes('--type=gpu-process') ? 'gpu' : null;
      if (!kind) continue;
      cpu[kind] += seconds(fs.readFileSync(`/proc/${pid}/stat`, 'utf8'));
      if (kind !== 'gpu') continue;
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        const stat = fs.readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8');
        const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')).replace(/[0-9]+$/, '');
        cpu.gpuThreads[name] = (cpu.gpuThreads[name] || 0) + seconds(stat);
      }
    } catch (e) { /* gone */ }
  }
  return cpu;
}
