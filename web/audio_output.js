// The game's sound through an AudioWorklet. SDL2's web audio (2.26) plays
// through a ScriptProcessorNode, which browsers have deprecated (and warn
// about): here the page answers SDL's request for one with a stand-in that
// has the same face (onaudioprocess, connect, disconnect) and hands the
// mixed sound to an AudioWorkletNode. The worklet keeps a few of SDL's
// buffers queued and asks for one more each time it has played one; the
// main thread then runs SDL's mixer for it, as the old node's event did.
// Where a page has no AudioWorklet (one not served securely, an old
// browser) SDL gets the real ScriptProcessorNode.
//
// For the browser test: Module.lanecutterAudio = { path, buffers }, the way
// the sound goes ('worklet' or 'script-processor', null before SDL asks)
// and how many buffers the mixer filled for the worklet.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var audio = Module.lanecutterAudio = { path: null, buffers: 0 };
  var contextType = window.BaseAudioContext || window.AudioContext;
  if (!contextType || !contextType.prototype.createScriptProcessor) return;
  var scriptProcessor = contextType.prototype.createScriptProcessor;
  // Buffers queued ahead in the worklet: enough to ride out a slow frame.
  var ahead = 4;

  var processor = [
    'class LanecutterOutput extends AudioWorkletProcessor {',
    '  constructor(options) {',
    '    super();',
    '    this.queue = [];',
    '    this.offset = 0;',
    '    this.port.onmessage = (event) => this.queue.push(event.data);',
    '    this.port.postMessage(options.processorOptions.ahead);',
    '  }',
    '  process(inputs, outputs) {',
    '    const out = outputs[0];',
    '    let written = 0;',
    '    while (written < out[0].length && this.queue.length) {',
    '      const buffer = this.queue[0];',
    '      const n = Math.min(out[0].length - written, buffer[0].length - this.offset);',
    '      for (let c = 0; c < out.length; c++)',
    '        out[c].set(buffer[Math.min(c, buffer.length - 1)].subarray(this.offset, this.offset + n), written);',
    '      written += n;',
    '      this.offset += n;',
    '      if (this.offset === buffer[0].length) {',
    '        this.queue.shift();',
    '        this.offset = 0;',
    '        this.port.postMessage(1);',
    '      }',
    '    }',
    '    return true;',  // what the queue cannot fill stays silent
    '  }',
    '}',
    "registerProcessor('lanecutter-output', LanecutterOutput);",
  ].join('\n');
  var processorUrl = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
  var loaded = new WeakMap();  // context -> the promise of its worklet module

  // What SDL's node gives its event: `channels` arrays of `frames` samples.
  function OutputBuffer(channels, frames) {
    this.numberOfChannels = channels;
    this.length = frames;
    this.parts = [];
    for (var c = 0; c < channels; c++) this.parts.push(new Float32Array(frames));
  }
  OutputBuffer.prototype.getChannelData = function (c) { return this.parts[c]; };

  function WorkletOutput(context, frames, channels) {
    var self = this;
    this.onaudioprocess = null;
    this.destination = null;
    this.node = null;
    this.stopped = false;
    if (!loaded.has(context)) loaded.set(context, context.audioWorklet.addModule(processorUrl));
    loaded.get(context).then(function () {
      if (self.stopped) return;
      self.node = new AudioWorkletNode(context, 'lanecutter-output', {
        numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [channels], processorOptions: { ahead: ahead } });
      self.node.port.onmessage = function (event) {
        for (var i = 0; i < event.data && !self.stopped && self.onaudioprocess; i++) {
          var buffer = new OutputBuffer(channels, frames);
          self.onaudioprocess({ outputBuffer: buffer });
          audio.buffers++;
          self.node.port.postMessage(buffer.parts, buffer.parts.map(function (p) { return p.buffer; }));
        }
      };
      if (self.destination) self.node.connect(self.destination);
    }, function (error) {
      console.error('The sound could not start: ' + String(error));
    });
  }
  WorkletOutput.prototype.connect = function (destination) {
    this.destination = destination;
    if (this.node) this.node.connect(destination);
  };
  WorkletOutput.prototype.disconnect = function () {
    this.stopped = true;
    if (this.node) this.node.disconnect();
  };

  contextType.prototype.createScriptProcessor = function (frames, inputs, outputs) {
    if (inputs !== 0 || !this.audioWorklet || !window.AudioWorkletNode) {
      audio.path = 'script-processor';
      return scriptProcessor.apply(this, arguments);
    }
    audio.path = 'worklet';
    return new WorkletOutput(this, frames, outputs);
  };
})();
